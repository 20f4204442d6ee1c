// What emscripten 3.1.6's standard library lacks and the game uses, for web builds only (the web
// build includes this header first in every file): floating-point <charconv>, std::bit_cast and
// std::ranges::distance over a whole range.
// <coroutine> is the header beside this one. Output matches the native standard library's.
#pragma once
#include <charconv>
#include <cstring>
#include <iterator>
#include <ranges>
#include <type_traits>

namespace std {

to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

namespace ranges {

template <range R>
constexpr range_difference_t<R> distance(R&& r) {
  if constexpr (sized_range<R>) {
    return static_cast<range_difference_t<R>>(ranges::size(r));
  } else {
    range_difference_t<R> n = 0;
    for (auto it = ranges::begin(r); it != ranges::end(r); ++it) ++n;
    return n;
  }
}

}  // namespace ranges

}  // namespace std
