// The web build's floating-point <charconv> must write and read numbers exactly as the native
// standard library does: the game's texts and saved values are made with it on both.
#include "platform/web/compat/PortableCharconv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::portable::FromChars;
using platform::portable::ToChars;

// Builds the numbers to be written: chosen edge cases, the limits of T, and a repeatable
// pseudo-random spread. It holds infinities but no NaN.
template <class T>
std::vector<T> Samples() {
  // Kept as double for both types. Float limits fit in a double exactly, so they survive the cast
  // back to T unchanged.
  const std::vector<double> fixedValues = {0,
                                           -0.0,
                                           1,
                                           -1,
                                           0.1,
                                           0.5,
                                           100,
                                           1e6,
                                           123456789,
                                           1e21,
                                           1e22,
                                           1e-5,
                                           1e-4,
                                           3.14159265358979,
                                           -2.5e-7,
                                           633.627685546875,
                                           1.0 / 3.0,
                                           2.0 / 3.0,
                                           9.5,
                                           99999.99,
                                           0.001,
                                           12345.678,
                                           std::numeric_limits<T>::max(),
                                           std::numeric_limits<T>::min(),
                                           std::numeric_limits<T>::denorm_min(),
                                           std::numeric_limits<T>::epsilon(),
                                           std::numeric_limits<T>::infinity(),
                                           -std::numeric_limits<T>::infinity()};
  std::vector<T> values = {std::numeric_limits<T>::max(),        std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::epsilon(),
                           std::numeric_limits<T>::infinity(),   -std::numeric_limits<T>::infinity()};
  // For float the cast rounds to the nearest value, so 0.1 is tested as the float closest to it,
  // whose shortest text differs from that of the double's full digits.
  for (double value : fixedValues) values.push_back(static_cast<T>(value));
  // A spread of bit patterns over every exponent (a fixed sequence, the same on every run).
  std::uint64_t state = 88172645463325252ull;
  // Each round adds one value with ordinary magnitude and, if it is finite, one made from raw
  // bits.
  for (int i = 0; i < 20000; ++i) {
    // A xorshift step. It maps zero to zero, so the seed must not be zero or the sequence would
    // stand still.
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    T value;
    if constexpr (sizeof(T) == 4) {
      // A float takes the low 32 bits of the state; memcpy reinterprets them without breaking the
      // aliasing rules.
      auto bits = static_cast<std::uint32_t>(state);
      std::memcpy(&value, &bits, sizeof value);
    } else {
      std::memcpy(&value, &state, sizeof value);
    }
    // Patterns with all exponent bits set are infinities or NaN and are dropped; the infinities
    // are already in the list above.
    if (std::isfinite(value)) values.push_back(value);
    // Raw bits mostly give huge or tiny numbers, so this adds everyday ones from -1000 to 999.999
    // in steps of a thousandth. A remainder of 1234567 gives 234.567.
    values.push_back(static_cast<T>(static_cast<double>(state % 2000000) / 1000.0 - 1000.0));
  }
  return values;
}

// The format pack may be empty, a format, or a format with a precision, and is passed on
// unchanged, so one helper reaches all three overloads.
template <class T, class... Format>
void ExpectSameText(T value, Format... format) {
  // The longest text asked for is the lowest double in fixed form with three decimals: a sign, 309
  // digits, a point and 3 more, 314 characters in all.
  char expected[512], actual[512];
  const auto e = std::to_chars(expected, expected + sizeof expected, value, format...);
  const auto a = ToChars(actual, actual + sizeof actual, value, format...);
  // A failing ASSERT leaves this helper but not the caller's loop, so later values are still
  // compared.
  ASSERT_EQ(e.ec, a.ec);
  // Neither function writes a terminator, so the strings are cut at the returned pointers.
  // Comparing text also tells -0 from 0, which comparing numbers would not.
  ASSERT_EQ(std::string(expected, e.ptr), std::string(actual, a.ptr)) << "value " << value;
}

TEST(PortableCharconv, WritesWhatTheStandardLibraryWrites) {
  for (float value : Samples<float>()) {
    // Without a format the result is the shortest text that reads back as the same value.
    ExpectSameText(value);
    ExpectSameText(value, std::chars_format::general, 7);
    ExpectSameText(value, std::chars_format::scientific);
    ExpectSameText(value, std::chars_format::fixed);
  }
  for (double value : Samples<double>()) {
    ExpectSameText(value);
    ExpectSameText(value, std::chars_format::scientific, 14);
    ExpectSameText(value, std::chars_format::fixed, 3);
    // 17 significant digits are enough to identify any double, so a digit that is off in the last
    // place shows here.
    ExpectSameText(value, std::chars_format::general, 17);
  }
}

TEST(PortableCharconv, ReportsATooSmallBuffer) {
  char buffer[4];
  // The shortest text is 3.14159, seven characters for a buffer of four. On this error the
  // standard returns the end of the buffer as the pointer, which is checked too.
  const auto result = ToChars(buffer, buffer + sizeof buffer, 3.14159f);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

template <class T>
void ExpectSameReading(const std::string& text, std::chars_format format) {
  // Both start from the same unlikely number. A failed from_chars leaves its output alone, so the
  // comparison below also catches a reader that writes on failure.
  T expected = -12345, actual = -12345;
  const auto e = std::from_chars(text.data(), text.data() + text.size(), expected, format);
  const auto a = FromChars(text.data(), text.data() + text.size(), actual, format);
  EXPECT_EQ(e.ec, a.ec) << '"' << text << '"';
  // The offset matters as much as the value: it tells a caller where parsing stopped, as in
  // 1.5e-3,2, where the general format ends at the comma.
  EXPECT_EQ(e.ptr - text.data(), a.ptr - text.data()) << '"' << text << '"';
  // NaN is not equal to itself, so it needs a check of its own.
  if (std::isnan(expected))
    EXPECT_TRUE(std::isnan(actual)) << '"' << text << '"';
  else
    EXPECT_EQ(expected, actual) << '"' << text << '"';
}

TEST(PortableCharconv, ReadsWhatTheStandardLibraryReads) {
  // Covers what from_chars treats differently from strtod: a leading plus or space is refused, and
  // 0x10 reads as 0 and stops at the x. 1e400 is too large for both types, while 7e-46 is too
  // small for float alone.
  const std::vector<std::string> texts = {"1.5",
                                          "-0.25e3",
                                          "1e",
                                          "1e+",
                                          "+1",
                                          " 1",
                                          "0x10",
                                          "inf",
                                          "-inf",
                                          "nan",
                                          "-nan",
                                          "infinity",
                                          ".5",
                                          "5.",
                                          ".",
                                          "-",
                                          "",
                                          "abc",
                                          "1e400",
                                          "-1e-400",
                                          "7e-46",
                                          "3.4e38",
                                          "1E5x",
                                          "0.000000000000000000001",
                                          "12345678901234567890",
                                          "1.5e-3,2"};
  // The format changes the outcome for the same text: 1E5x is 100000 in general form, but fixed
  // reads 1 and stops at the E.
  for (const auto format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
    for (const std::string& text : texts) {
      ExpectSameReading<float>(text, format);
      ExpectSameReading<double>(text, format);
    }
  }
}

}  // namespace
