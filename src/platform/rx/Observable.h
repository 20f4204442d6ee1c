#pragma once
#include <cstdint>
#include <functional>

#include "platform/rx/Disposable.h"

namespace platform {

// A stream of values that subscribers receive on the main thread.
template <class T>
class IObservable {
 public:
  using OnNext = std::function<void(const T&)>;
  using OnCompleted = std::function<void()>;

  virtual ~IObservable() = default;
  virtual Disposable Subscribe(OnNext onNext, OnCompleted onCompleted) = 0;
  Disposable Subscribe(OnNext onNext) { return Subscribe(std::move(onNext), OnCompleted()); }
};

// Which clock a timer counts on: game time (scaled, stops at time scale 0) or unscaled time.
enum class RxClock { Game, Unscaled };

// A cold timer stream: every subscription starts its own timer at the moment it subscribes and
// receives the tick count (0, 1, 2 ...). Ticks are delivered by the RxScheduler of the current
// engine in the Update systems pass (after Update and routines), under the loop guard.
class TimerObservable final : public IObservable<std::int64_t> {
 public:
  TimerObservable(double dueSeconds, double periodSeconds, bool repeat, RxClock clock)
      : _due(dueSeconds), _period(periodSeconds), _repeat(repeat), _clock(clock) {}

  using IObservable<std::int64_t>::Subscribe;
  // A rejected timer (period <= 0 or NaN, due NaN) or a call without an engine logs an error and
  // returns an already-disposed handle; nothing ever ticks.
  Disposable Subscribe(OnNext onNext, OnCompleted onCompleted) override;

  double dueTime() const { return _due; }
  double period() const { return _period; }
  bool repeats() const { return _repeat; }
  RxClock clock() const { return _clock; }

 private:
  double _due;
  double _period;
  bool _repeat;
  RxClock _clock;
};

// Factories for timer streams.
//
// Timing: a repeating timer subscribed at time t is due at t + due + k * period (computed from t,
// never accumulated, so fractional frame steps neither lose nor double a tick). A tick is due
// once the clock is within 1e-4 of a period of that time (frame steps arrive as floats and may
// add up a hair short). A subscription fires AT MOST ONCE per frame: after a long frame it
// catches up one tick per frame until it is back on schedule; ticks are never dropped.
class Observable {
 public:
  // Ticks every `period` seconds, the first one period after subscribing. Never completes.
  static TimerObservable Interval(double periodSeconds, RxClock clock = RxClock::Game);
  // One tick (0) `due` seconds after subscribing (a negative due counts as 0), then completes.
  static TimerObservable Timer(double dueSeconds, RxClock clock = RxClock::Game);
  // A first tick after `due`, then one every `period` seconds. Never completes.
  static TimerObservable Timer(double dueSeconds, double periodSeconds, RxClock clock = RxClock::Game);
};

}  // namespace platform
