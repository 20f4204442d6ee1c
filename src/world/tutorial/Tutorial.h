#pragma once
#include <string_view>

#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"

namespace world {

// Whether the first-minutes tutorial has ever been completed, kept in the preferences so that
// later starts skip it. The tutorial's steps build on this component.
class Tutorial : public platform::Behaviour {
  PT_REFLECT(world, Tutorial)

 public:
  static constexpr std::string_view PrefsKey = "tutorial.State";

  // The stored state, 0 when absent; 1 means completed.
  static int State();
  static bool Completed() { return State() == 1; }
  // Stores 1 for true and 0 for false.
  static void SetCompleted(bool value);

  bool IsStarted = false;

  void Fields(platform::FieldVisitor& v) override { v.Field("IsStarted", IsStarted); }
};

}  // namespace world
