/*
 * Builds the JSON text of one statistic by appending straight to the caller's string, with no
 * document tree in between. WriteRecordText goes through the fields in a fixed order; AppendName
 * puts the comma and the name, then AppendText, AppendInt or AppendFloat puts the value.
 * VariableTracker saves this text and parses it back on load, so the names here must match those
 * in VariableData::Fields.
 */
#include "meta/tracking/VariableRecordText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace meta {
namespace {

void AppendText(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : text) {
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\b':
        out.append("\\b");
        break;
      case '\f':
        out.append("\\f");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out.append("\\u00");
          out.push_back(kHex[(c >> 4) & 0xf]);
          out.push_back(kHex[c & 0xf]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

void AppendInt(std::string& out, std::int64_t value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion always
  // fits.
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
  out.append(digits, written.ptr);
}

// The shortest digits that read back as the same double, laid out as the JSON writer does (as
// printf's %g would: plain from 1e-4 up to 15 digits before the point, else with an exponent of at
// least two digits, and ".0" after a whole number); a value that is not finite is null.
void AppendFloat(std::string& out, float value) {
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  // The digits are those of the widened double, so 0.1f is written as 0.10000000149011612.
  const double number = static_cast<double>(value);
  if (number == 0.0) {
    // Negative zero compares equal to zero, so its sign has to be asked for.
    out.append(std::signbit(number) ? "-0.0" : "0.0");
    return;
  }
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), number, std::chars_format::scientific);
  const std::string_view scientific(text, static_cast<std::size_t>(written.ptr - text));  // -d.ddde+XX
  const std::size_t e = scientific.find('e');
  std::string_view mantissa = scientific.substr(0, e);
  int exponent = 0;
  // from_chars takes a minus sign but no plus sign, so a '+' is stepped over.
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'), scientific.data() + scientific.size(),
                  exponent);
  if (mantissa.front() == '-') {
    out.push_back('-');
    mantissa.remove_prefix(1);
  }
  char digits[24];
  int k = 0;
  for (const char c : mantissa)
    if (c != '.') digits[k++] = c;
  const int n = exponent + 1;  // where the point goes, counted from the first digit
  constexpr int kMinExp = -4, kMaxExp = 15;
  if (k <= n && n <= kMaxExp) {
    // 1500 is 1.5e+03: digits 15, k = 2, n = 4, so two zeros fill up to the point and give 1500.0.
    out.append(digits, static_cast<std::size_t>(k));
    out.append(static_cast<std::size_t>(n - k), '0');
    out.append(".0");
  } else if (0 < n && n <= kMaxExp) {
    // 1234.5 has digits 12345 and n = 4, so the point falls after the fourth digit.
    out.append(digits, static_cast<std::size_t>(n));
    out.push_back('.');
    out.append(digits + n, static_cast<std::size_t>(k - n));
  } else if (kMinExp < n && n <= 0) {
    // 0.03125 is 3.125e-02, so n = -1 and one zero goes between the point and 3125.
    out.append("0.");
    out.append(static_cast<std::size_t>(-n), '0');
    out.append(digits, static_cast<std::size_t>(k));
  } else {
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out.append(digits + 1, static_cast<std::size_t>(k - 1));
    }
    const int shown = n - 1;
    out.append(shown < 0 ? "e-" : "e+");
    if (std::abs(shown) < 10) out.push_back('0');
    AppendInt(out, std::abs(shown));
  }
}

// `"name":`, after a comma unless it is the first field.
void AppendName(std::string& out, std::string_view name) {
  // Before the first field `out` holds just the opening brace. Names are not escaped, so they must
  // need no escaping.
  if (out.size() > 1) out.push_back(',');
  out.push_back('"');
  out.append(name);
  out.append("\":");
}

}  // namespace

// Both halves are written whatever Type is, so the idle half survives a save and load.
void WriteRecordText(const VariableData& data, std::string& out) {
  out.assign("{");
  AppendName(out, "Key");
  AppendText(out, data.Key);
  AppendName(out, "Type");
  AppendInt(out, static_cast<int>(data.Type));
  AppendName(out, "MaxIntValue");
  AppendInt(out, data.MaxIntValue);
  AppendName(out, "CurrentIntValue");
  AppendInt(out, data.CurrentIntValue);
  AppendName(out, "AddIntValue");
  AppendInt(out, data.AddIntValue);
  AppendName(out, "ReducedIntValue");
  AppendInt(out, data.ReducedIntValue);
  AppendName(out, "MaxFloatValue");
  AppendFloat(out, data.MaxFloatValue);
  AppendName(out, "CurrentFloatValue");
  AppendFloat(out, data.CurrentFloatValue);
  AppendName(out, "AddFloatValue");
  AppendFloat(out, data.AddFloatValue);
  AppendName(out, "ReducedFloatValue");
  AppendFloat(out, data.ReducedFloatValue);
  out.push_back('}');
}

}  // namespace meta
