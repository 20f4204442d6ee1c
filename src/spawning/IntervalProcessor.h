#pragma once
#include <functional>

#include "platform/routines/RoutineHandle.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace spawning {

// A repeating timer that calls an action at the end of every interval and publishes the time
// left in the current interval (ElapsedTime, 0 when idle) for progress displays.
//
// An interval that is not a positive number would fire without end inside one frame, so such a
// timer is refused when it is made: one error line, and Restart never starts it.
class IntervalProcessor {
 public:
  IntervalProcessor(platform::Behaviour* parent, float interval);
  virtual ~IntervalProcessor() = default;
  IntervalProcessor(const IntervalProcessor&) = delete;
  IntervalProcessor& operator=(const IntervalProcessor&) = delete;

  // Despite the name: the time remaining in the current interval.
  platform::ReactiveProperty<float> ElapsedTime;

  float Interval() const { return _interval; }
  platform::Behaviour* Parent() const { return _parent.Get(); }
  bool valid() const { return _valid; }

  virtual void Restart(std::function<void()> action) = 0;
  virtual void Stop() = 0;
  // Releases the timer for good.
  virtual void Dispose();
  void ResetTime() { ElapsedTime.SetValue(0.f); }

 private:
  platform::Ref<platform::Behaviour> _parent;
  float _interval = 0.f;
  bool _valid = false;
};

// Counts down on a routine of its parent, frame by frame on game time: the action runs in the
// first frame that finds the countdown (which starts with the restart frame's time) at or below
// 0, and the next interval starts counting in that same frame. Restarting while counting leaves the
// earlier countdown running too; callers stop first.
class RoutineInterval final : public IntervalProcessor {
 public:
  using IntervalProcessor::IntervalProcessor;
  ~RoutineInterval() override;

  void Restart(std::function<void()> action) override;
  void Stop() override;
  void Dispose() override;

 private:
  platform::Routine Count(std::function<void()> action);

  platform::RoutineHandle _routine;
  bool _forceStop = false;
};

// Fires on a reactive interval stream (first tick one period after Restart); ElapsedTime stays 0.
// Every Restart adds a stream; Stop ends them all.
class ObservableInterval final : public IntervalProcessor {
 public:
  using IntervalProcessor::IntervalProcessor;

  void Restart(std::function<void()> action) override;
  void Stop() override;
  void Dispose() override;

 private:
  platform::CompositeDisposable _disposable;
};

}  // namespace spawning
