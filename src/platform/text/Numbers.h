#pragma once
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

// Locale-free number text. Nothing here depends on the C locale or the user's settings.
namespace platform {

std::string FormatInt(std::int64_t value);
std::string FormatUInt(std::uint64_t value);

// Fixed-point text with the given number of decimals (clamped to [0, 99]), rounded half away
// from zero: 12.5 → "13", 0.25 → "0.3", -12.5 → "-13". The value is first taken to 15
// significant digits, so 0.35 (stored as 0.34999…) rounds as the 0.35 it was written as.
// A result that rounds to zero carries no minus sign. NaN → "NaN", ±inf → "Infinity" / "-Infinity".
std::string FormatFixed(double value, int decimals);
// A float is first taken as its shortest text (0.35f → 0.35), so it rounds as written.
std::string FormatFixed(float value, int decimals);
template <std::integral T>
std::string FormatFixed(T value, int decimals) {
  return FormatFixed(static_cast<double>(value), decimals);
}

// The shortest text that reads back to the same value: "0", "3", "1.5", "0.1", "1e+20".
// The float form is shortest for the float (0.1f → "0.1"). -0 → "0"; NaN and infinities as
// in FormatFixed.
std::string FormatInvariant(double value);
std::string FormatInvariant(float value);
template <std::integral T>
std::string FormatInvariant(T value) {
  if constexpr (std::is_signed_v<T>)
    return FormatInt(value);
  else
    return FormatUInt(value);
}

// A numeric format as a number's ToString(format) would read it: "" (shortest), "F<n>" fixed
// (2 decimals when n is left out), "N<n>" fixed with ',' thousands separators, "D<n>" integer
// padded with zeros to n digits, or a pattern of '0' and '#' ("000000" pads to six digits,
// "#" writes nothing for 0). Unknown formats log a warning and give the default text.
// Integers are formatted exactly, floats as their shortest text.
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatInteger(std::int64_t value, std::string_view format);
std::string FormatUInteger(std::uint64_t value, std::string_view format);
template <std::integral T>
std::string FormatNumber(T value, std::string_view format) {
  if constexpr (std::is_unsigned_v<T>)
    return FormatUInteger(value, format);
  else
    return FormatInteger(value, format);
}

// The whole text (surrounding Unicode white space allowed) must be one number with '.' as the
// only decimal point: optional sign, digits, optional exponent; "NaN" and "Infinity" are read
// too. Out-of-range values and anything else fail. On failure value is left unchanged.
bool TryParseInvariant(std::string_view text, double& value);
bool TryParseInvariant(std::string_view text, float& value);
// As TryParseInvariant, but the one decimal separator may be '.' or ','.
bool TryParseDevice(std::string_view text, double& value);
// Optional sign and decimal digits only; fails on overflow. On failure value is left unchanged.
bool TryParseInt(std::string_view text, std::int64_t& value);
bool TryParseInt(std::string_view text, int& value);

// Clamped at the int64 limits instead of overflowing.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
std::int64_t SaturatingSub(std::int64_t a, std::int64_t b);
std::int64_t SaturatingMul(std::int64_t a, std::int64_t b);

// Truncates toward zero; NaN → 0, out of range (and ±inf) → the nearest limit.
std::int32_t ClampToInt32(double value);
std::int64_t ClampToInt64(double value);

// a wrapped into [0, m) for m > 0, also for negative a (-1 → m - 1). For m <= 0 there is no
// valid index and the result is 0.
std::int64_t WrapIndex(std::int64_t a, std::int64_t m);

// Time as 100-ns ticks in 64-bit integers.
inline constexpr std::int64_t TicksPerSecond = 10'000'000;

// Rounded to the nearest tick; NaN → 0; saturates at the int64 limits.
std::int64_t SecondsToTicks(double seconds);
// Whole seconds are multiplied exactly in 64 bits (never through a 32-bit int or a double),
// saturating at the int64 limits.
template <std::integral T>
std::int64_t SecondsToTicks(T seconds) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() / TicksPerSecond;
  if constexpr (std::is_signed_v<T>) {
    if (static_cast<std::int64_t>(seconds) < -kMax) return std::numeric_limits<std::int64_t>::min();
    if (static_cast<std::int64_t>(seconds) > kMax) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(seconds) * TicksPerSecond;
  } else {
    if (static_cast<std::uint64_t>(seconds) > static_cast<std::uint64_t>(kMax))
      return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(seconds) * TicksPerSecond;
  }
}
double TicksToSeconds(std::int64_t ticks);

}  // namespace platform
