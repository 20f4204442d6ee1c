#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace platform::enum_range {

// Which numbers an enum names, found at compile time from the compiler's name of a template
// argument: a named value prints as its name, any other number as a cast "(E)5". Only enums with a
// fixed underlying type are probed (a cast to any other number is not a constant there); the
// numbers probed are kLow..kHigh.
constexpr int kLow = -4;
constexpr int kHigh = 127;

template <auto V>
constexpr bool IsNamed() {
  constexpr std::string_view name = __PRETTY_FUNCTION__;
  constexpr auto pos = name.rfind("= ");
  if constexpr (pos == std::string_view::npos || pos + 2 >= name.size()) {
    return true;  // a compiler that prints otherwise: every number passes
  } else {
    constexpr char c = name[pos + 2];
    return c != '(' && c != '-' && !(c >= '0' && c <= '9');
  }
}

template <class E, int... I>
constexpr std::array<bool, sizeof...(I)> NamedTable(std::integer_sequence<int, I...>) {
  return {IsNamed<static_cast<E>(I + kLow)>()...};
}

template <class E>
struct Info {
  static constexpr bool probed = requires { E{1}; };

  static constexpr std::array<bool, kHigh - kLow + 1> named = [] {
    if constexpr (probed)
      return NamedTable<E>(std::make_integer_sequence<int, kHigh - kLow + 1>{});
    else
      return std::array<bool, kHigh - kLow + 1>{};
  }();

  // Bit flags: the named numbers leave gaps, and each is a combination of named single bits.
  static constexpr std::int64_t flagMask = [] {
    std::int64_t bits = 0, all = 0;
    int first = -1, last = -1, count = 0, singles = 0;
    for (int i = 0; i <= kHigh - kLow; ++i) {
      if (!named[i]) continue;
      const int v = i + kLow;
      if (first < 0) first = v;
      last = v;
      ++count;
      if (v > 0) all |= v;
      if (v > 0 && (v & (v - 1)) == 0) {
        bits |= v;
        ++singles;
      }
    }
    const bool gaps = count > 0 && last - first + 1 != count;
    return gaps && singles >= 3 && first >= 0 && (all & ~bits) == 0 ? bits : std::int64_t{-1};
  }();

  // Whether data may hold `v` for this enum.
  static constexpr bool Valid(std::int64_t v) {
    if constexpr (!probed) {
      return true;
    } else {
      if (named[kHigh - kLow]) return true;  // names reach past what is probed
      if (flagMask >= 0) return v >= 0 && (v & ~flagMask) == 0;
      return v >= kLow && v <= kHigh && named[static_cast<std::size_t>(v - kLow)];
    }
  }
};

}  // namespace platform::enum_range
