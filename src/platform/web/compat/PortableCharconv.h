#pragma once
#include <charconv>
#include <optional>

namespace platform::portable {

// Floating-point <charconv> on the C library's printf and strtod, with the standard's results:
// without a format, the shortest text that reads back as the value (fixed or scientific, whichever
// is shorter); with a format and no precision, the shortest in that format; with a precision,
// printf's %f / %e / %g. The web build's std::to_chars and std::from_chars for float and double.
std::to_chars_result ToChars(char* first, char* last, float value, std::optional<std::chars_format> format = {},
                             std::optional<int> precision = {});
std::to_chars_result ToChars(char* first, char* last, double value, std::optional<std::chars_format> format = {},
                             std::optional<int> precision = {});
std::from_chars_result FromChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result FromChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);

}  // namespace platform::portable
