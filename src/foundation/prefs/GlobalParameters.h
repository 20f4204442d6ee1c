#pragma once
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
  // How often the current level number was started ("ATTEMPT_COUNT_<n>").
  static int AttemptCount();
  static void SetAttemptCount(int value);

  static std::string AttemptCountKey();
};

}  // namespace foundation
