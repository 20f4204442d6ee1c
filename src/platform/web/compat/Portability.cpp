/*
 * Defines the floating-point std::to_chars and std::from_chars overloads by forwarding each to
 * platform::portable. Which arguments are passed on decides the path taken there: an absent format
 * or precision stays an empty optional, which is different from passing a default value.
 */
#include "platform/web/compat/Portability.h"

#include "platform/web/compat/PortableCharconv.h"

namespace std {

using platform::portable::FromChars;
using platform::portable::ToChars;

// With no format given, the shorter of fixed and scientific notation is chosen.
to_chars_result to_chars(char* first, char* last, float value) { return ToChars(first, last, value); }
to_chars_result to_chars(char* first, char* last, double value) { return ToChars(first, last, value); }
to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  return ToChars(first, last, value, format);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return ToChars(first, last, value, format);
}
// Passing a precision selects printf-style rounding instead of the shortest text that reads back.
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  return ToChars(first, last, value, format, precision);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  return ToChars(first, last, value, format, precision);
}
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format format) {
  return FromChars(first, last, value, format);
}
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format format) {
  return FromChars(first, last, value, format);
}

}  // namespace std
