/*
 * Runs repeating timers in two ways: as a routine on the parent that counts down each frame, or as
 * a subscription to an interval stream. The routine runs the action at zero and then restarts
 * itself, so each interval is a new routine. The constructor decides once whether the interval is
 * usable, and both Restart methods check that result.
 */
#include "spawning/IntervalProcessor.h"

#include <cmath>
#include <string>

#include "platform/core/Guard.h"
#include "platform/log/Log.h"
#include "platform/routines/Waits.h"
#include "platform/rx/Observable.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Numbers.h"
#include "platform/time/Time.h"

namespace spawning {

IntervalProcessor::IntervalProcessor(platform::Behaviour* parent, float interval)
    : ElapsedTime(interval), _parent(parent), _interval(interval), _valid(std::isfinite(interval) && interval > 0.f) {
  if (!_valid) {
    ElapsedTime.SetValue(0.f);
    platform::Log::Error("Interval timer" + std::string(parent ? " of " + parent->gameObject()->name : "") +
                         ": the interval must be a positive number of seconds, got " +
                         platform::FormatFixed(interval, 3) + "; the timer never fires");
  }
}

void IntervalProcessor::Dispose() { ElapsedTime.Dispose(); }

// The countdown refers to this timer, so it must not outlive it.
RoutineInterval::~RoutineInterval() {
  if (platform::Behaviour* owner = Parent()) owner->StopRoutine(_routine);
}

void RoutineInterval::Restart(std::function<void()> action) {
  platform::Behaviour* owner = Parent();
  // Also checked between intervals, so the chain ends if the parent is gone or inactive when one
  // finishes.
  if (!valid() || !owner || !owner->isActiveAndEnabled()) return;
  _forceStop = false;
  _routine = owner->StartRoutine(Count(std::move(action)));
}

// The first subtraction happens in the starting frame; a positive interval therefore always
// waits at least one frame before firing, so a timer fires at most once per frame.
platform::Routine RoutineInterval::Count(std::function<void()> action) {
  ElapsedTime.SetValue(Interval());
  // With a 1 s interval and 0.4 s frames the values are 0.6, 0.2 and -0.2, and the action runs in
  // the fourth frame; the 0.2 s overshoot is not carried over.
  while (ElapsedTime.Value() > 0.f) {
    ElapsedTime.SetValue(ElapsedTime.Value() - platform::Time::deltaTime());
    co_await platform::NextFrame{};
  }
  ElapsedTime.SetValue(0.f);
  if (action) platform::Guarded("interval action", action);
  // The action may itself have called Stop while this body was running, so the flag is what
  // prevents a new countdown.
  if (!_forceStop) Restart(std::move(action));
}

void RoutineInterval::Stop() {
  _forceStop = true;
  ElapsedTime.SetValue(0.f);
  if (platform::Behaviour* owner = Parent()) owner->StopRoutine(_routine);
  _routine = {};
}

void RoutineInterval::Dispose() {
  IntervalProcessor::Dispose();
  Stop();
}

void ObservableInterval::Restart(std::function<void()> action) {
  if (!valid()) return;
  _disposable.Add(platform::Observable::Interval(Interval()).Subscribe([action](std::int64_t) {
    if (action) action();
  }));
}

void ObservableInterval::Stop() {
  ElapsedTime.SetValue(0.f);
  // Cleared, not disposed, because a later Restart adds to the same collection.
  _disposable.Clear();
}

void ObservableInterval::Dispose() {
  IntervalProcessor::Dispose();
  _disposable.Dispose();
}

}  // namespace spawning
