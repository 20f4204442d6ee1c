#pragma once
// The named key numbers (Return 13, Space 32, arrows 273–276, ...) are shared with the window
// backend that produces them.
#include "platform/window/KeyCodes.h"

namespace platform {

// Key codes are plain numbers, the values game data stores: letters and digits are their
// lower-case ASCII codes ('a' = 97).
namespace KeyCode {
inline constexpr int None = 0;
inline constexpr int Alpha0 = 48;  // '0' .. '9' are 48..57
inline constexpr int A = 97;       // 'a' .. 'z' are 97..122

// The code of a letter or digit key ('W' and 'w' both give 119); None for other characters.
constexpr int FromChar(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
  return None;
}
}  // namespace KeyCode

}  // namespace platform
