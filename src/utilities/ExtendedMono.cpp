/*
 * Runs a callback later by starting a coroutine on the component: one waits out a time, the other
 * polls a condition frame by frame.
 */
#include "utilities/ExtendedMono.h"

#include <utility>

namespace utilities {

platform::RoutineHandle ExtendedMono::InvokeAtTime(float time, std::function<void()> action) {
  return StartRoutine(WaitPlugin(time, std::move(action)));
}

platform::RoutineHandle ExtendedMono::InvokeAtCondition(std::function<bool()> condition, std::function<void()> action) {
  return StartRoutine(WaitConditionPlugin(std::move(condition), std::move(action)));
}

// Static coroutines: the arguments are copied into the coroutine frame, so they outlive the caller.
platform::Routine ExtendedMono::WaitPlugin(float time, std::function<void()> action) {
  co_await platform::WaitSeconds{time};
  if (action) action();
}

// An empty condition counts as already met, so the action then runs without waiting a frame.
platform::Routine ExtendedMono::WaitConditionPlugin(std::function<bool()> condition, std::function<void()> action) {
  while (condition && !condition()) co_await platform::NextFrame{};
  if (action) action();
  // Keeps the routine unfinished through the frame in which the action ran.
  co_await platform::NextFrame{};
}

}  // namespace utilities
