#pragma once
#include <functional>

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/scene/Behaviour.h"

namespace utilities {

// Base of game components: adds delayed and conditional calls. The routines belong to the
// component, so they stop when it is disabled, deactivated or destroyed.
class ExtendedMono : public platform::Behaviour {
 public:
  // Runs `action` (when given) after `time` seconds of scaled game time.
  platform::RoutineHandle InvokeAtTime(float time, std::function<void()> action);
  // Checks `condition` at once and then once per frame; the first time it holds, runs `action`
  // (when given) and ends on the next frame.
  platform::RoutineHandle InvokeAtCondition(std::function<bool()> condition, std::function<void()> action);

  // The routines behind the two calls above, for callers that start them themselves.
  static platform::Routine WaitPlugin(float time, std::function<void()> action);
  static platform::Routine WaitConditionPlugin(std::function<bool()> condition, std::function<void()> action);
};

}  // namespace utilities
