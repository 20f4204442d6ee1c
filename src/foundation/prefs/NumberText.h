#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Locale-free number text for preference values.
std::string FormatInvariant(double value);
// The whole text as a number, or nothing. `acceptComma` reads "," as the decimal mark too.
std::optional<double> ParseNumber(std::string_view text, bool acceptComma = false);

}  // namespace foundation
