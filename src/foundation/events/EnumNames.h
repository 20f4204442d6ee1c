#pragma once
#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/events/KeyTable.h"

namespace foundation {

template <class E>
struct NamedValue {
  E value;
  std::string_view name;
};

// Per-enum name table. Specialise it next to the enum:
//   template <> struct EnumNameTable<MyEnum> {
//     static constexpr std::array<NamedValue<MyEnum>, 2> entries{{{MyEnum::A, "A"}, {MyEnum::B, "B"}}};
//   };
// Entries are listed in declaration order; EnumValues returns them in that order.
template <class E>
struct EnumNameTable;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumNameTable<E>::entries.size() } -> std::convertible_to<std::size_t>;
  { EnumNameTable<E>::entries[0].name } -> std::convertible_to<std::string_view>;
};

// Room for the decimal text of any 64-bit value with its sign.
struct EnumKeyBuffer {
  std::array<char, 24> chars{};
};

// The member's name, or nothing when the value is not a named member.
template <NamedEnum E>
constexpr std::optional<std::string_view> FindEnumName(E value) {
  // Tables list members in declaration order, so the entry at the value's number is usually it.
  constexpr auto& entries = EnumNameTable<E>::entries;
  const auto number = static_cast<std::underlying_type_t<E>>(value);
  if (number >= 0 && static_cast<std::size_t>(number) < entries.size() &&
      entries[static_cast<std::size_t>(number)].value == value)
    return entries[static_cast<std::size_t>(number)].name;
  for (const auto& entry : entries) {
    if (entry.value == value) return entry.name;
  }
  return std::nullopt;
}

// The member's name, or the decimal text of the value written into `buffer`. Never allocates;
// the result stays valid while `buffer` lives.
template <NamedEnum E>
std::string_view EnumKey(E value, EnumKeyBuffer& buffer) {
  if (auto name = FindEnumName(value)) return *name;
  auto number = static_cast<std::underlying_type_t<E>>(value);
  auto* begin = buffer.chars.data();
  auto result = std::to_chars(begin, begin + buffer.chars.size(), number);
  return std::string_view(begin, static_cast<std::size_t>(result.ptr - begin));
}

// The member's name, or the decimal text of the value. The text of an unnamed value is built
// once and cached for the run, so the view stays valid and repeated calls do not allocate.
template <NamedEnum E>
std::string_view EnumName(E value) {
  if (auto name = FindEnumName(value)) return *name;
  static std::map<std::underlying_type_t<E>, std::string> unnamed;  // nodes never move
  auto number = static_cast<std::underlying_type_t<E>>(value);
  auto found = unnamed.find(number);
  if (found == unnamed.end()) {
    EnumKeyBuffer buffer;
    found = unnamed.emplace(number, std::string(EnumKey(value, buffer))).first;
  }
  return found->second;
}

// Parses a member name (exact, case-sensitive) or, as the inverse of EnumName for unnamed
// values, a plain decimal number. Anything else gives nothing.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view text) {
  for (const auto& entry : EnumNameTable<E>::entries) {
    if (entry.name == text) return entry.value;
  }
  std::underlying_type_t<E> number{};
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, number);
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return static_cast<E>(number);
}

namespace detail {
template <NamedEnum E>
constexpr auto CollectEnumValues() {
  constexpr auto& entries = EnumNameTable<E>::entries;
  std::array<E, entries.size()> values{};
  for (std::size_t i = 0; i < entries.size(); ++i) values[i] = entries[i].value;
  return values;
}
template <NamedEnum E>
inline constexpr auto kEnumValues = CollectEnumValues<E>();
}  // namespace detail

namespace detail {
template <NamedEnum E>
constexpr auto CollectEnumKeyHashes() {
  constexpr auto& entries = EnumNameTable<E>::entries;
  std::array<std::uint64_t, entries.size()> hashes{};
  for (std::size_t i = 0; i < entries.size(); ++i) hashes[i] = HashKeyText(entries[i].name);
  return hashes;
}
template <NamedEnum E>
inline constexpr auto kEnumKeyHashes = CollectEnumKeyHashes<E>();
}  // namespace detail

// EnumKey with its hash: a named member's is worked out at compile time.
template <NamedEnum E>
HashedKey EnumHashedKey(E value, EnumKeyBuffer& buffer) {
  constexpr auto& entries = EnumNameTable<E>::entries;
  const auto number = static_cast<std::underlying_type_t<E>>(value);
  if (number >= 0 && static_cast<std::size_t>(number) < entries.size() &&
      entries[static_cast<std::size_t>(number)].value == value)
    return {entries[static_cast<std::size_t>(number)].name,
            detail::kEnumKeyHashes<E>[static_cast<std::size_t>(number)]};
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].value == value) return {entries[i].name, detail::kEnumKeyHashes<E>[i]};
  const std::string_view text = EnumKey(value, buffer);
  return {text, HashKeyText(text)};
}

// Every named member, in table order.
template <NamedEnum E>
constexpr std::span<const E> EnumValues() {
  return detail::kEnumValues<E>;
}

}  // namespace foundation
