#pragma once
#include <string_view>

namespace foundation {

// The one reader and writer of the tutorial's stored state ("tutorial.State": 1 once the tutorial
// has been completed, 0 or absent before). It sits below the screens so that the start screen can
// ask it; the tutorial of the world writes it when it completes.
class TutorialState {
 public:
  static constexpr std::string_view PrefsKey = "tutorial.State";

  // The stored integer, 0 when absent.
  static int State();
  static bool Completed() { return State() == 1; }
  // Stores 1 for true and 0 for false.
  static void SetCompleted(bool value);
};

}  // namespace foundation
