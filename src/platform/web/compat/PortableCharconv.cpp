/*
 * Converts float and double to text and back with snprintf, strtof and strtod. For output,
 * Shortest searches for the fewest digits that read back as the value and WithPrecision formats
 * directly; both end in Copy, which checks the caller's range. For input, Parse finds the end of
 * the number itself and hands only that part to the C library. The public functions at the end
 * just choose between these paths.
 */
#include "platform/web/compat/PortableCharconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace platform::portable {
namespace {

using namespace std;

// Writes all of the text or nothing, and adds no terminating zero: the returned pointer marks the
// end.
to_chars_result Copy(char* first, char* last, const string& text) {
  if (static_cast<ptrdiff_t>(text.size()) > last - first) return {last, errc::value_too_large};
  memcpy(first, text.data(), text.size());
  return {first + text.size(), errc{}};
}

string Printf(const char* format, int precision, double value) {
  char buffer[400];
  const int n = snprintf(buffer, sizeof buffer, format, precision, value);
  return string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

// Reads back in the value's own type: 0.1f passes with one digit through strtof, though widened to
// double it is not 0.1.
template <class T>
bool RoundTrips(const string& text, T value) {
  if constexpr (is_same_v<T, float>)
    return strtof(text.c_str(), nullptr) == value;
  else
    return strtod(text.c_str(), nullptr) == value;
}

// The fewest significant digits that read back as `value`, in printf's %e form.
template <class T>
string ShortestScientific(T value, int& digits) {
  // 9 significant digits identify every float and 17 every double, so the last attempt needs no
  // check.
  const int most = is_same_v<T, float> ? 9 : 17;
  for (digits = 1; digits < most; ++digits) {
    // %e counts digits after the point, hence the minus one. For 1.5, one digit gives 2e+00, which
    // fails; two give 1.5e+00.
    string text = Printf("%.*e", digits - 1, value);
    if (RoundTrips(text, value)) return text;
  }
  return Printf("%.*e", most - 1, value);
}

// The same digits written without an exponent; a whole number is written out in full, as printf's %.0f.
string FixedFrom(const string& scientific, double value) {
  const bool negative = scientific[0] == '-';
  const size_t e = scientific.find('e');
  string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  const int exponent = atoi(scientific.c_str() + e + 1);
  const int count = static_cast<int>(digits.size());
  // No digit falls behind the point, as with 1.2e+01. Printing the value gives its exact digits,
  // where padding with zeros would not: 1e+23 as a double is 99999999999999991611392.
  if (exponent + 1 >= count) return Printf("%.*f", 0, value);
  string out = negative ? "-" : "";
  if (exponent < 0) {
    // 2.5e-03 has digits 25 and exponent -3: two zeros after the point, then the digits, make
    // 0.0025.
    out += "0." + string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else {
    out += digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
  }
  return out;
}

template <class T>
to_chars_result Shortest(char* first, char* last, T value, optional<chars_format> format) {
  if (!isfinite(value)) return Copy(first, last, Printf("%.*g", 1, value));
  // Zero keeps its sign: -0.0 becomes -0, or -0e+00 in scientific form.
  if (value == 0) return Copy(first, last, Printf(format == chars_format::scientific ? "%.*e" : "%.*f", 0, value));
  int digits = 0;
  const string scientific = ShortestScientific(value, digits);
  if (format == chars_format::scientific) return Copy(first, last, scientific);
  if (format == chars_format::fixed) return Copy(first, last, FixedFrom(scientific, value));
  if (format) return Copy(first, last, Printf("%.*g", digits, value));
  const string fixed = FixedFrom(scientific, value);
  // A tie goes to fixed: 10000 is as short as 1e+04 and stays, while 100000 becomes 1e+05.
  return Copy(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

to_chars_result WithPrecision(char* first, char* last, double value, chars_format format, int precision) {
  // A negative precision means printf's default of 6.
  if (precision < 0) precision = 6;
  const char* pattern = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
  return Copy(first, last, Printf(pattern, precision, value));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithNoCase(const char* p, const char* last, const char* word) {
  // Setting bit 0x20 lowers ASCII capitals, so `word` must be lower case.
  for (; *word; ++word, ++p)
    if (p == last || (*p | 0x20) != *word) return false;
  return true;
}

// The longest prefix that is a number in `format`, then read by strtod/strtof.
template <class T>
from_chars_result Parse(const char* first, const char* last, T& value, chars_format format) {
  const char* p = first;
  // Only a minus is accepted. A leading plus or space, which strtod would take, ends in
  // invalid_argument below.
  if (p != last && *p == '-') ++p;
  const char* end = nullptr;
  if (StartsWithNoCase(p, last, "inf")) {
    end = StartsWithNoCase(p, last, "infinity") ? p + 8 : p + 3;
  } else if (StartsWithNoCase(p, last, "nan")) {
    end = p + 3;
  } else {
    const char* q = p;
    while (q != last && IsDigit(*q)) ++q;
    // Digits on either side of the point are enough: "5." and ".5" are numbers, "." is not.
    bool any = q != p;
    if (q != last && *q == '.') {
      const char* fraction = ++q;
      while (q != last && IsDigit(*q)) ++q;
      any = any || q != fraction;
    }
    if (!any) return {first, errc::invalid_argument};
    bool hasExponent = false;
    if (format != chars_format::fixed && q != last && (*q == 'e' || *q == 'E')) {
      const char* r = q + 1;
      if (r != last && (*r == '+' || *r == '-')) ++r;
      const char* digits = r;
      while (r != last && IsDigit(*r)) ++r;
      hasExponent = r != digits;
      // An exponent counts only with digits: "1e+" is read as 1 and the end stays at the e.
      if (hasExponent) q = r;
    }
    if (format == chars_format::scientific && !hasExponent) return {first, errc::invalid_argument};
    end = q;
  }
  // The copy gives strtod a terminating zero and keeps it from reading past the chosen end.
  const string text(first, end);
  errno = 0;
  T parsed;
  if constexpr (is_same_v<T, float>)
    parsed = strtof(text.c_str(), nullptr);
  else
    parsed = strtod(text.c_str(), nullptr);
  // ERANGE can also accompany a tiny but nonzero result, which is accepted. On overflow or
  // underflow to zero `value` stays untouched, though the end is still reported.
  if (errno == ERANGE && (isinf(parsed) || parsed == 0)) return {end, errc::result_out_of_range};
  value = parsed;
  return {end, errc{}};
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, float value, std::optional<std::chars_format> format,
                             std::optional<int> precision) {
  if (precision) return WithPrecision(first, last, value, format.value_or(std::chars_format::general), *precision);
  return Shortest(first, last, value, format);
}

std::to_chars_result ToChars(char* first, char* last, double value, std::optional<std::chars_format> format,
                             std::optional<int> precision) {
  if (precision) return WithPrecision(first, last, value, format.value_or(std::chars_format::general), *precision);
  return Shortest(first, last, value, format);
}

std::from_chars_result FromChars(const char* first, const char* last, float& value, std::chars_format format) {
  return Parse(first, last, value, format);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value, std::chars_format format) {
  return Parse(first, last, value, format);
}

}  // namespace platform::portable
