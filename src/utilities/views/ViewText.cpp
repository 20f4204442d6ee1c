/*
 * Formats a float for display with seven significant digits; non-finite values go to the platform
 * formatter.
 */
#include "utilities/views/ViewText.h"

#include <charconv>
#include <cmath>

#include "platform/text/Numbers.h"

namespace utilities {

std::string ViewFloatText(float value) {
  if (!std::isfinite(value)) return platform::FormatInvariant(value);
  if (value == 0.f) return "0";  // also -0
  char buffer[32];
  // The general format turns to an exponent for large values: 12345678 gives "1.234568e+07".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  if (ec != std::errc()) return platform::FormatInvariant(value);
  return std::string(buffer, end);
}

}  // namespace utilities
