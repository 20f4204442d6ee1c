#pragma once
#include <cstdint>

namespace foundation {

// Lifetime counters of the player, stored as invariant number text ("PlaysCount", "WinsCount").
// A stored text that is not a number reads as 0 and is left as it is until the next write; a
// number with a fraction or an exponent (as older saves may hold) reads truncated. Counts never
// go below 0 and stop at the 64-bit limit.
class PlayerStats {
 public:
  static std::int64_t PlaysCount();
  static void SetPlaysCount(std::int64_t value);
  static void AddPlay();
  static std::int64_t WinsCount();
  static void SetWinsCount(std::int64_t value);
  static void AddWin();
};

}  // namespace foundation
