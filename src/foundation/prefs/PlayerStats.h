#pragma once

namespace foundation {

// Lifetime counters of the player, stored as invariant number text ("PlaysCount", "WinsCount").
// A stored text that is not a number reads as 0 and is left as it is until the next write.
class PlayerStats {
 public:
  static double PlaysCount();
  static void SetPlaysCount(double value);
  static double WinsCount();
  static void SetWinsCount(double value);
};

}  // namespace foundation
