/*
 * Converts numbers to text and back the same way whatever the locale, and holds helpers that clamp
 * to the integer range rather than overflow. A format string is parsed into a ParsedFormat, which
 * sets how many decimals to produce; the value is split into Pieces, and Render() pads, groups or
 * trims them. Integers build their Pieces from a 64-bit magnitude, doubles from the text of
 * FormatFixed(). The parse functions return false and leave the output untouched unless the whole
 * trimmed text is a number.
 */
#include "platform/text/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/text/TextUtil.h"

namespace platform {

namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
// kInt64Max has no exact double and would round up to this value, so the range checks compare with
// 2^63 and use >=.
constexpr double kTwoTo63 = 9223372036854775808.0;

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Infinity" : "-Infinity";
}

// The double a float reads as when written shortest (0.35f → 0.35 rather than 0.3499999940…).
double FloatAsWritten(float value) {
  if (!std::isfinite(value)) return value;
  char buf[32];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  double d = value;
  std::from_chars(buf, end, d);
  return d;
}

// A number split into its parts for the formatters below: sign, integer digits (at least one)
// and fraction digits.
struct Pieces {
  bool negative = false;
  std::string integer;
  std::string fraction;
};

Pieces FixedPieces(double value, int decimals) {
  Pieces p;
  const std::string text = FormatFixed(value, decimals);
  std::string_view rest = text;
  if (!rest.empty() && rest.front() == '-') {
    p.negative = true;
    rest.remove_prefix(1);
  }
  const std::size_t dot = rest.find('.');
  p.integer = std::string(rest.substr(0, dot));
  if (dot != std::string_view::npos) p.fraction = std::string(rest.substr(dot + 1));
  return p;
}

Pieces IntegerPieces(bool negative, std::uint64_t magnitude, int decimals) {
  Pieces p;
  p.negative = negative;
  p.integer = FormatUInt(magnitude);
  // Integers have no fraction of their own, so F2 of 5 is filled out to 5.00.
  p.fraction.assign(static_cast<std::size_t>(decimals), '0');
  return p;
}

std::string Grouped(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in when the number of digits left is a multiple of three: in 1234567 before
    // indexes 1 and 4, giving 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Join(const Pieces& p, const std::string& integer) {
  std::string out = p.negative ? "-" : "";
  out += integer;
  if (!p.fraction.empty()) out += "." + p.fraction;
  return out;
}

// A format: one letter and an optional precision, or a '0'/'#' pattern with an optional '.'.
struct ParsedFormat {
  enum class Kind { Default, Fixed, Grouped, Digits, Pattern, Invalid } kind = Kind::Default;
  // -1 means that no precision was given; DecimalsFor() turns that into 2 for F and N.
  int precision = -1;
  int minInteger = 0, minFraction = 0, maxFraction = 0;  // patterns
};

ParsedFormat ParseFormat(std::string_view format) {
  ParsedFormat f;
  if (format.empty()) return f;
  // Clearing this bit maps f to F; '0', '#' and '.' become control codes, match no letter and go
  // on to the pattern branch.
  const char letter = static_cast<char>(format.front() & ~0x20);  // upper case
  if (letter == 'F' || letter == 'N' || letter == 'D' || letter == 'G' || letter == 'R') {
    f.kind = letter == 'F'   ? ParsedFormat::Kind::Fixed
             : letter == 'N' ? ParsedFormat::Kind::Grouped
             : letter == 'D' ? ParsedFormat::Kind::Digits
                             : ParsedFormat::Kind::Default;
    std::string_view digits = format.substr(1);
    if (!digits.empty()) {
      int precision = 0;
      auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
      // Trailing characters, or a precision over 99 as in F100, make the format invalid.
      if (ec != std::errc{} || ptr != digits.data() + digits.size() || precision > 99)
        f.kind = ParsedFormat::Kind::Invalid;
      f.precision = precision;
    }
    return f;
  }
  const std::size_t dot = format.find('.');
  const std::string_view integer = format.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : format.substr(dot + 1);
  // A comma is not part of a pattern, so #,##0 is invalid and thousands separators need N.
  auto onlyPattern = [](std::string_view s) { return s.find_first_not_of("0#") == std::string_view::npos; };
  if (!onlyPattern(integer) || !onlyPattern(fraction) || fraction.size() > 99) {
    f.kind = ParsedFormat::Kind::Invalid;
    return f;
  }
  f.kind = ParsedFormat::Kind::Pattern;
  const std::size_t firstZero = integer.find('0');
  // Counts from the first '0' to the point, so #00 asks for at least two digits. The fraction
  // counts up to its last '0', so .0## asks for one to three.
  f.minInteger = firstZero == std::string_view::npos ? 0 : static_cast<int>(integer.size() - firstZero);
  const std::size_t lastZero = fraction.rfind('0');
  f.minFraction = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero + 1);
  f.maxFraction = static_cast<int>(fraction.size());
  return f;
}

std::string Render(Pieces p, const ParsedFormat& f) {
  switch (f.kind) {
    case ParsedFormat::Kind::Fixed:
      return Join(p, p.integer);
    case ParsedFormat::Kind::Grouped:
      return Join(p, Grouped(p.integer));
    case ParsedFormat::Kind::Digits: {
      std::string integer = p.integer;
      // Zeros go in front of the digits and the sign is outside the count: -42 with D5 gives
      // -00042.
      if (f.precision > static_cast<int>(integer.size())) integer.insert(0, f.precision - integer.size(), '0');
      p.fraction.clear();
      return Join(p, integer);
    }
    // With 000.0#, 7.5 arrives as 7 and 50, loses the last zero and is padded to 007.5. A lone
    // integer zero is dropped before padding, so #.## prints 0.25 as .25 and zero as an empty
    // text.
    case ParsedFormat::Kind::Pattern: {
      while (static_cast<int>(p.fraction.size()) > f.minFraction && p.fraction.back() == '0') p.fraction.pop_back();
      std::string integer = p.integer == "0" ? "" : p.integer;
      if (f.minInteger > static_cast<int>(integer.size())) integer.insert(0, f.minInteger - integer.size(), '0');
      if (integer.empty() && p.fraction.empty()) p.negative = false;
      return Join(p, integer);
    }
    default:
      return Join(p, p.integer);
  }
}

// Settled before rendering because the rounding happens in FormatFixed(). D has no decimals, so
// the double 2.5 with D3 becomes 003.
int DecimalsFor(const ParsedFormat& f) {
  switch (f.kind) {
    case ParsedFormat::Kind::Fixed:
    case ParsedFormat::Kind::Grouped:
      return f.precision < 0 ? 2 : f.precision;
    case ParsedFormat::Kind::Pattern:
      return f.maxFraction;
    default:
      return 0;
  }
}

void WarnFormat(std::string_view format) {
  Log::Warning("Unknown number format \"" + std::string(format) + "\"; expected F<n>, N<n>, D<n> or a 0/# pattern");
}

std::string FormatMagnitude(bool negative, std::uint64_t magnitude, std::string_view format) {
  const ParsedFormat f = ParseFormat(format);
  if (f.kind == ParsedFormat::Kind::Invalid) WarnFormat(format);
  if (f.kind == ParsedFormat::Kind::Default || f.kind == ParsedFormat::Kind::Invalid) {
    return (negative ? "-" : "") + FormatUInt(magnitude);
  }
  return Render(IntegerPieces(negative, magnitude, DecimalsFor(f)), f);
}

template <class T>
bool ParseFloating(std::string_view text, T& value) {
  std::string_view body = TrimView(text);
  // from_chars takes no leading '+', so one is removed here. A second sign is refused, or "+-5"
  // would pass as -5.
  if (!body.empty() && body.front() == '+') {
    body.remove_prefix(1);
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) return false;
  }
  if (body.empty()) return false;
  T parsed{};
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), parsed, std::chars_format::general);
  // A leftover character, as in 12abc, makes the whole text invalid, and so does a value out of
  // range.
  if (ec != std::errc{} || ptr != body.data() + body.size()) return false;
  value = parsed;
  return true;
}

}  // namespace

std::string FormatInt(std::int64_t value) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string FormatUInt(std::uint64_t value) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  decimals = std::clamp(decimals, 0, 99);
  // Significant digits d1 d2 ... with value = 0.d1d2... × 10^point.
  std::string digits;
  int point = 0;
  if (value != 0.0) {
    char buf[48];
    // Precision 14 gives 15 significant digits, which hides binary noise before rounding: 2.675 is
    // stored slightly low but reads 2.67500000000000 here, so two decimals give 2.68.
    char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14).ptr;
    char* e = std::find(buf, end, 'e');
    digits.assign(1, buf[0]);
    if (e > buf + 2) digits.append(buf + 2, e);
    const char* exponentStart = e + 1;
    if (*exponentStart == '+') ++exponentStart;
    int exponent = 0;
    std::from_chars(exponentStart, end, exponent);
    // Scientific form has one digit before the point and the form used here has none, hence the
    // extra one.
    point = exponent + 1;
  }
  const int keep = point + decimals;
  // A negative count means the value is too small to round up, as 0.004 with one decimal. At zero
  // the first digit can still do so: 0.05 gives 0.1.
  if (keep < 0) {
    digits.clear();
  } else if (keep < static_cast<int>(digits.size())) {
    const bool roundUp = digits[keep] >= '5';  // half away from zero on the magnitude
    digits.resize(keep);
    if (roundUp) {
      // Carries through nines: 9.996 with two decimals keeps 999, turns to 000, gains a leading 1
      // and moves the point, giving 10.00.
      int i = keep - 1;
      for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
  }
  // Positions outside the digits read as 0, which supplies the zero after the point in 0.05 and
  // the tail of long values.
  auto digitAt = [&](int i) { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; };
  // Checked after rounding, so -0.004 with one decimal prints 0.0 without a minus.
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string out = (value < 0 && !zero) ? "-" : "";
  if (point <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < point; ++i) out += digitAt(i);
  }
  if (decimals > 0) {
    out += '.';
    for (int j = 0; j < decimals; ++j) out += digitAt(point + j);
  }
  return out;
}

std::string FormatFixed(float value, int decimals) { return FormatFixed(FloatAsWritten(value), decimals); }

std::string FormatInvariant(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0.0) return "0";
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string FormatInvariant(float value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0.f) return "0";
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string FormatNumber(double value, std::string_view format) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  const ParsedFormat f = ParseFormat(format);
  if (f.kind == ParsedFormat::Kind::Invalid) WarnFormat(format);
  if (f.kind == ParsedFormat::Kind::Default || f.kind == ParsedFormat::Kind::Invalid) return FormatInvariant(value);
  return Render(FixedPieces(value, DecimalsFor(f)), f);
}

// Without the detour through decimal text, 0.1f would print as 0.10000000149011612.
std::string FormatNumber(float value, std::string_view format) { return FormatNumber(FloatAsWritten(value), format); }

std::string FormatInteger(std::int64_t value, std::string_view format) {
  // Negating in unsigned arithmetic also works for the lowest int64, whose magnitude 2^63 has no
  // signed form.
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return FormatMagnitude(value < 0, magnitude, format);
}

std::string FormatUInteger(std::uint64_t value, std::string_view format) {
  return FormatMagnitude(false, value, format);
}

bool TryParseInvariant(std::string_view text, double& value) { return ParseFloating(text, value); }
bool TryParseInvariant(std::string_view text, float& value) { return ParseFloating(text, value); }

bool TryParseDevice(std::string_view text, double& value) {
  std::string copy(TrimView(text));
  // One separator of either kind is accepted: 1,5 and 1.5 both read as 1.5, 1,234 reads as 1.234,
  // and 1,234.5 is refused.
  if (std::count(copy.begin(), copy.end(), '.') + std::count(copy.begin(), copy.end(), ',') > 1) return false;
  std::replace(copy.begin(), copy.end(), ',', '.');
  return ParseFloating(copy, value);
}

bool TryParseInt(std::string_view text, std::int64_t& value) {
  std::string_view body = TrimView(text);
  if (!body.empty() && body.front() == '+') {
    body.remove_prefix(1);
    if (!body.empty() && body.front() == '-') return false;
  }
  if (body.empty()) return false;
  std::int64_t parsed = 0;
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), parsed);
  if (ec != std::errc{} || ptr != body.data() + body.size()) return false;
  value = parsed;
  return true;
}

bool TryParseInt(std::string_view text, int& value) {
  std::int64_t wide = 0;
  if (!TryParseInt(text, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
    return false;
  }
  value = static_cast<int>(wide);
  return true;
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  // Addition overflows only when both signs agree, so b alone tells the direction.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kInt64Max : kInt64Min;
  return r;
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? kInt64Max : kInt64Min;
  return r;
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
  std::int64_t r;
  // Overflow needs both factors to be nonzero, so their signs give the sign of the true product.
  if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? kInt64Min : kInt64Max;
  return r;
}

std::int32_t ClampToInt32(double value) {
  if (std::isnan(value)) return 0;
  // Casting an out-of-range double to an integer is undefined, so the limits are handled first.
  // Within them the cast drops the fraction: 3.9 becomes 3 and -3.9 becomes -3.
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::int64_t ClampToInt64(double value) {
  if (std::isnan(value)) return 0;
  if (value >= kTwoTo63) return kInt64Max;
  if (value <= -kTwoTo63) return kInt64Min;
  return static_cast<std::int64_t>(value);
}

// The remainder takes the sign of a: -1 % 5 is -1, which is moved up to 4. A zero or negative m
// gives 0, which also avoids a division by zero.
std::int64_t WrapIndex(std::int64_t a, std::int64_t m) {
  if (m <= 0) return 0;
  const std::int64_t r = a % m;
  return r < 0 ? r + m : r;
}

std::int64_t SecondsToTicks(double seconds) {
  if (std::isnan(seconds)) return 0;
  const double ticks = seconds * static_cast<double>(TicksPerSecond);
  if (ticks >= kTwoTo63) return kInt64Max;
  if (ticks <= -kTwoTo63) return kInt64Min;
  // Rounds to the nearest tick rather than cutting off; the limits above keep the value within
  // llround's range.
  return static_cast<std::int64_t>(std::llround(ticks));
}

double TicksToSeconds(std::int64_t ticks) {
  // Whole seconds and the remainder are converted apart, because a tick count above 2^53 could be
  // rounded as a double before the division.
  return static_cast<double>(ticks / TicksPerSecond) +
         static_cast<double>(ticks % TicksPerSecond) / static_cast<double>(TicksPerSecond);
}

}  // namespace platform
