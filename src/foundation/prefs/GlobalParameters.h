#pragma once
#include <cstdint>
#include <string>

namespace foundation {

// Small saved values shared across the game. Every access goes to the preferences.
class GlobalParameters {
 public:
  // The selected player skin ("SkinIDG").
  static int SkinID();
  static void SetSkinID(int value);
  // The level number shown to the player ("LEVELNUM", whole numbers as text; "," or "." read).
  static double DoubleLevelNumber();
  static void SetDoubleLevelNumber(double value);
  // How often the current level number was started ("ATTEMPT_COUNT_<n>"); never below 0, and
  // AddAttempt stops at the 64-bit limit.
  static std::int64_t AttemptCount();
  static void SetAttemptCount(std::int64_t value);
  static void AddAttempt();

  static std::string AttemptCountKey();
};

}  // namespace foundation
