/*
 * Pins down number formatting, parsing and saturating arithmetic with tables of inputs and
 * expected results. Each test loops over its table, and most loops stream the input into the
 * failure message so that a broken row identifies itself. Formatting and parsing meet in a round
 * trip, where the text of a double has to parse back to the same bits. The parsing tables preload
 * the output with -99, which shows both that a success writes the value and that a failure writes
 * nothing. The tests share only the constants below, so they can run in any order.
 */
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/log/Log.h"

namespace platform {
namespace {

// NaN compares unequal even to itself, so rows built on it compare a text or an integer result,
// and the parser test uses std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// The negative range reaches one further than the positive one, so negating kMin overflows.
// Several rows below depend on that.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Rounding works on the decimal number as written, not on the stored binary value. The double
// nearest to 1.005 lies slightly below it, so rounding the stored value would give "1.00", while
// the table demands "1.01". The rows 0.35 and 2.675 hold the same trap.
TEST(Numbers, FormatFixedRoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  };
  // A negative value that rounds to zero loses its sign, so -0.04 with one decimal is "0.0". A
  // carry may lengthen the integer part, as 99.95 becoming "100.0" shows. A negative count of
  // decimals acts as zero, and 1e20 is written out in full rather than with an exponent.
  const Case cases[] = {
      {12.5, 0, "13"},
      {-12.5, 0, "-13"},
      {0.25, 1, "0.3"},
      {-0.25, 1, "-0.3"},
      {0.5, 0, "1"},
      {-0.5, 0, "-1"},
      {1.5, 0, "2"},
      {2.5, 0, "3"},
      {-0.4, 0, "0"},
      {-0.0, 1, "0.0"},
      {0.0, 0, "0"},
      {-0.04, 1, "0.0"},
      {0.35, 1, "0.4"},
      {1.005, 2, "1.01"},
      {2.675, 2, "2.68"},
      {999.5, 0, "1000"},
      {9.96, 1, "10.0"},
      {99.95, 1, "100.0"},
      {0.05, 1, "0.1"},
      {0.004, 2, "0.00"},
      {123.456, 2, "123.46"},
      {1234567.891, 2, "1234567.89"},
      {7, 3, "7.000"},
      {5, -1, "5"},
      {1e20, 0, "100000000000000000000"},
      {0.1, 20, "0.10000000000000000000"},
      {1e-300, 2, "0.00"},
      {kNaN, 1, "NaN"},
      {kInf, 0, "Infinity"},
      {-kInf, 2, "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value << " F" << c.decimals;

  // Floats round as they are written, not as their binary expansion widened to double.
  EXPECT_EQ(FormatFixed(0.35f, 1), "0.4");
  EXPECT_EQ(FormatFixed(12.5f, 0), "13");
  EXPECT_EQ(FormatFixed(37.5f * 2.f, 0), "75");
  EXPECT_EQ(FormatFixed(7, 2), "7.00");
}

TEST(Numbers, FormatInvariantIsShortestAndRoundTrips) {
  struct Case {
    double value;
    const char* expected;
  };
  // Both zeros print as "0", so the sign of -0.0 is lost and it could not pass the bitwise round
  // trip below. Large values switch to an exponent here, unlike in FormatFixed.
  const Case cases[] = {{0.0, "0"},   {-0.0, "0"},     {3.0, "3"},    {1.5, "1.5"},       {-2.25, "-2.25"},
                        {0.1, "0.1"}, {1e20, "1e+20"}, {kNaN, "NaN"}, {kInf, "Infinity"}, {-kInf, "-Infinity"}};
  for (const Case& c : cases) EXPECT_EQ(FormatInvariant(c.value), c.expected) << c.value;
  // A float gets the shortest text that identifies it among floats. Widened to double first, 0.1f
  // would print as 0.10000000149011612.
  EXPECT_EQ(FormatInvariant(0.1f), "0.1");
  EXPECT_EQ(FormatInvariant(3.0f), "3");
  EXPECT_EQ(FormatInvariant(-7), "-7");

  // These values strain the shortest form: a repeating fraction, the smallest denormal and the
  // largest finite double among them. The sum 0.1 + 0.2 has to print as 0.30000000000000004,
  // because "0.3" parses to a different double.
  const double values[] = {1.0 / 3.0, 1e-300, 4.9406564584124654e-324, 1.7976931348623157e308, -123456.789, 0.1 + 0.2};
  for (double v : values) {
    double back = 0;
    ASSERT_TRUE(TryParseInvariant(FormatInvariant(v), back)) << FormatInvariant(v);
    // Comparing bytes is stricter than ==, which would accept a zero of the wrong sign.
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << FormatInvariant(v);
  }
  float f = 0;
  ASSERT_TRUE(TryParseInvariant(FormatInvariant(0.7f), f));
  EXPECT_EQ(f, 0.7f);
  double inf = 0;
  ASSERT_TRUE(TryParseInvariant(FormatInvariant(-kInf), inf));
  EXPECT_EQ(inf, -kInf);
}

TEST(Numbers, FormatNumberUnderstandsCommonFormats) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  // The kMax row needs all 19 digits, which a detour through double would spoil by rounding up to
  // 9223372036854775808. D pads the digits without counting the sign, so -7 with D3 is "-007". A
  // "#" shows no digit for zero, which leaves an empty text for 0 and ".5" for 0.5.
  const Case cases[] = {
      {FormatNumber(2.25, "F1"), "2.3"},
      {FormatNumber(1.0, "F"), "1.00"},
      {FormatNumber(12.5, "f0"), "13"},
      {FormatNumber(1234567, "N0"), "1,234,567"},
      {FormatNumber(-1234.5, "N2"), "-1,234.50"},
      {FormatNumber(999, "N0"), "999"},
      {FormatNumber(kMax, "N0"), "9,223,372,036,854,775,807"},
      {FormatNumber(kMin, "D"), "-9223372036854775808"},
      {FormatNumber(7, "D3"), "007"},
      {FormatNumber(-7, "D3"), "-007"},
      {FormatNumber(1234, "D2"), "1234"},
      {FormatNumber(42, "000000"), "000042"},
      {FormatNumber(0, "000000"), "000000"},
      {FormatNumber(0, "#"), ""},
      {FormatNumber(42, "#"), "42"},
      {FormatNumber(42.5, "000"), "043"},
      {FormatNumber(1.5, "0.##"), "1.5"},
      {FormatNumber(1.5, "0.00"), "1.50"},
      {FormatNumber(0.5, "#.##"), ".5"},
      {FormatNumber(1.25, ""), "1.25"},
      {FormatNumber(7, ""), "7"},
      {FormatNumber(0.35f, "F1"), "0.4"},
      {FormatNumber(kNaN, "F2"), "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);

  // A format that is not supported, or a precision as large as 1000, falls back to the plain text
  // of the value. The count of 2 demands exactly one warning for each of the two calls.
  LogCapture capture;
  EXPECT_EQ(FormatNumber(5, "X2"), "5");
  EXPECT_EQ(FormatNumber(1.5, "F1000"), "1.5");
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"X2\""));
}

TEST(Numbers, TryParseInvariantAcceptsOnlyAWholeDotNumber) {
  struct Good {
    const char* text;
    double expected;
  };
  // White space around the number is skipped, including non-ASCII kinds such as U+00A0 and U+3000.
  // The "-0" row proves only that the text parses, since -0.0 == 0.
  const Good good[] = {{"1.5", 1.5},
                       {"  -2.25\t", -2.25},
                       {"+3", 3},
                       {"1e3", 1000},
                       {"2.5E-1", 0.25},
                       {".5", 0.5},
                       {"5.", 5},
                       {"007", 7},
                       {"\u00A01.5\u3000", 1.5},
                       {"\u2003-0\u2029", 0}};
  for (const Good& g : good) {
    double v = -99;
    EXPECT_TRUE(TryParseInvariant(g.text, v)) << g.text;
    EXPECT_EQ(v, g.expected) << g.text;
  }
  // The text has to be used up completely, so trailing letters, a second dot or an inner space
  // fail. 1e400 exceeds the range of double and is refused rather than turned into infinity.
  // U+200B is not white space, so it is not skipped.
  const char* bad[] = {"",    "   ", "\u3000", "1,5",  "1.5.2", "abc", "1.5x", "+-1",    "-+1",
                       "--1", "++1", "+",      "0x10", "1e400", "1 5", "1e",   "\u200B1"};
  for (const char* text : bad) {
    double v = -99;
    EXPECT_FALSE(TryParseInvariant(text, v)) << text;
    EXPECT_EQ(v, -99) << "a failed parse must leave the value alone: " << text;
  }
  double nan = 0;
  EXPECT_TRUE(TryParseInvariant("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
}

TEST(Numbers, TryParseDeviceAcceptsDotOrComma) {
  struct Case {
    const char* text;
    bool ok;
    double expected;
  };
  // Either separator may mark the decimals, but only one may appear. "1.000,5" is therefore
  // refused instead of being read with a thousands separator.
  const Case cases[] = {{"1,5", true, 1.5},  {"1.5", true, 1.5},   {" 2,25 ", true, 2.25},
                        {"42", true, 42},    {"-0,5", true, -0.5}, {"1.000,5", false, 0},
                        {"1,2,3", false, 0}, {"", false, 0},       {",", false, 0}};
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(TryParseDevice(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.expected : -99) << c.text;
  }
}

TEST(Numbers, TryParseIntIsStrictAndRangeChecked) {
  struct Case {
    const char* text;
    bool ok;
    std::int64_t expected;
  };
  // Only decimal digits with one optional sign count, so "12.0" and "1e3" fail although their
  // values are whole. Leading zeros do not mean octal: "0042" is 42, not 34. The largest accepted
  // value is kMax, and the number one above it fails.
  const Case cases[] = {
      {"42", true, 42},
      {"-7", true, -7},
      {"+7", true, 7},
      {" 12\u00A0", true, 12},
      {"0042", true, 42},
      {"9223372036854775807", true, kMax},
      {"-9223372036854775808", true, kMin},
      {"9223372036854775808", false, 0},
      {"12.0", false, 0},
      {"", false, 0},
      {"1e3", false, 0},
      {"+-1", false, 0},
      {"0x1F", false, 0},
      {"-", false, 0},
      {"1 2", false, 0},
  };
  for (const Case& c : cases) {
    std::int64_t v = -99;
    EXPECT_EQ(TryParseInt(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.expected : -99) << c.text;
  }
  // The range follows the type of the output. 2147483648 would fit in 64 bits but is one above the
  // largest int, so the parse fails and leaves narrow untouched.
  int narrow = -99;
  EXPECT_FALSE(TryParseInt("2147483648", narrow));
  EXPECT_EQ(narrow, -99);
  EXPECT_TRUE(TryParseInt("-2147483648", narrow));
  EXPECT_EQ(narrow, std::numeric_limits<int>::min());
}

TEST(Numbers, SaturatingArithmeticAndClamps) {
  struct Case {
    const char* what;
    std::int64_t actual, expected;
  };
  constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
  // The true result of 0 - kMin and of kMin * -1 is one above kMax, so both stop at kMax.
  // Conversions from floating point cut towards zero, giving 3 for 3.9 and -3 for -3.9, while NaN
  // becomes 0 and infinities become the nearest limit.
  const Case cases[] = {
      {"add max+1", SaturatingAdd(kMax, 1), kMax},
      {"add min-1", SaturatingAdd(kMin, -1), kMin},
      {"add 1+2", SaturatingAdd(1, 2), 3},
      {"sub min-1", SaturatingSub(kMin, 1), kMin},
      {"sub max-(-1)", SaturatingSub(kMax, -1), kMax},
      {"sub 0-min", SaturatingSub(0, kMin), kMax},
      {"mul max*2", SaturatingMul(kMax, 2), kMax},
      {"mul min*-1", SaturatingMul(kMin, -1), kMax},
      {"mul min*2", SaturatingMul(kMin, 2), kMin},
      {"mul -3*4", SaturatingMul(-3, 4), -12},
      {"mul 0*min", SaturatingMul(0, kMin), 0},
      {"i32 NaN", ClampToInt32(kNaN), 0},
      {"i32 inf", ClampToInt32(kInf), kMax32},
      {"i32 -inf", ClampToInt32(-kInf), kMin32},
      {"i32 3.9", ClampToInt32(3.9), 3},
      {"i32 -3.9", ClampToInt32(-3.9), -3},
      {"i32 2147483647.5", ClampToInt32(2147483647.5), kMax32},
      {"i32 -2147483648", ClampToInt32(-2147483648.0), kMin32},
      {"i32 1e10", ClampToInt32(1e10), kMax32},
      {"i64 NaN", ClampToInt64(kNaN), 0},
      {"i64 9.3e18", ClampToInt64(9.3e18), kMax},
      {"i64 -9.3e18", ClampToInt64(-9.3e18), kMin},
      {"i64 -1e18", ClampToInt64(-1e18), -1'000'000'000'000'000'000},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(Numbers, WrapIndexIsAlwaysAValidIndex) {
  struct Case {
    std::int64_t a, m, expected;
  };
  // C++ gives -6 % 5 as -1, so a negative remainder needs 5 added to reach 4. Adding the modulus
  // unconditionally would overflow in the row kMax - 1 with kMax. A modulus of zero or less yields
  // 0 and has to be caught before dividing, because kMin % -1 itself overflows.
  const Case cases[] = {{-1, 5, 4},
                        {5, 5, 0},
                        {-6, 5, 4},
                        {7, 3, 1},
                        {0, 1, 0},
                        {3, 0, 0},
                        {3, -2, 0},
                        {kMin, 3, 1},
                        {kMax, kMax, 0},
                        {kMax - 1, kMax, kMax - 1},
                        {-1, kMax, kMax - 1},
                        {kMin, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(WrapIndex(c.a, c.m), c.expected) << c.a << " mod " << c.m;
}

TEST(Numbers, TicksAreSixtyFourBitAndSaturate) {
  struct Case {
    const char* what;
    std::int64_t actual, expected;
  };
  // One tick is 100 ns, so 1.5 s is 15,000,000 ticks. The row with 2e9 seconds as an int needs
  // 2e16 ticks, which fails if the product is formed in 32 bits.
  const Case cases[] = {
      {"1.5 s", SecondsToTicks(1.5), 15'000'000},
      {"0 s", SecondsToTicks(0.0), 0},
      {"NaN", SecondsToTicks(kNaN), 0},
      {"100 ns", SecondsToTicks(1e-7), 1},
      {"-2.5 s", SecondsToTicks(-2.5), -25'000'000},
      {"1e300 s", SecondsToTicks(1e300), kMax},
      {"-inf", SecondsToTicks(-kInf), kMin},
      {"3 s", SecondsToTicks(3), 30'000'000},
      {"2e9 s as int", SecondsToTicks(2'000'000'000), 20'000'000'000'000'000},
      {"huge uint64", SecondsToTicks(std::uint64_t{1} << 62), kMax},
      {"huge negative", SecondsToTicks(kMin / 2), kMin},
      {"0.1f s", SecondsToTicks(0.1f), 1'000'000},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
  EXPECT_EQ(TicksToSeconds(15'000'000), 1.5);
  EXPECT_EQ(TicksToSeconds(-5), -5e-7);
  // Doubles near 9.2e11 are about 0.0001 apart, so the result can only be compared within a
  // tolerance.
  EXPECT_NEAR(TicksToSeconds(kMax), 922337203685.4775807, 1e-3);
}

}  // namespace
}  // namespace platform
