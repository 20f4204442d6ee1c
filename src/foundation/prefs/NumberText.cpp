/*
 * Converts doubles to text and back with std::to_chars and std::from_chars, which ignore the
 * locale.
 */
#include "foundation/prefs/NumberText.h"

#include <charconv>

namespace foundation {

std::string FormatInvariant(double value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<double> ParseNumber(std::string_view text, bool acceptComma) {
  std::string copy(text);
  if (acceptComma)
    for (char& c : copy)
      if (c == ',') c = '.';
  // std::from_chars takes no leading plus sign, so one is dropped and "+2.5" reads as 2.5.
  if (!copy.empty() && copy.front() == '+') copy.erase(0, 1);
  double value = 0.0;
  const char* end = copy.data() + copy.size();
  auto result = std::from_chars(copy.data(), end, value);
  // Stopping before the end means trailing text, so "12abc" gives nothing.
  if (result.ec != std::errc() || result.ptr != end || copy.empty()) return std::nullopt;
  return value;
}

}  // namespace foundation
