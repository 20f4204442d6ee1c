#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/rx/Observable.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace detail {
struct TimerCore;
}

// Delivers the ticks of every timer subscription of one engine, once per frame in
// FramePhase::Update. Subscriptions made during a pass wait for the next one; a subscriber may
// dispose itself or any other subscription from inside its tick. Steady state allocates
// nothing: the list is a reused vector, compacted in place after each pass.
class RxScheduler final : public EngineService {
 public:
  explicit RxScheduler(Engine& engine);
  ~RxScheduler() override;

  // Starts a timer now on `clock`: first tick after `due` seconds, then every `period` seconds
  // when `repeat`. The caller has checked the numbers.
  Disposable Schedule(double due, double period, bool repeat, RxClock clock, IObservable<std::int64_t>::OnNext onNext,
                      IObservable<std::int64_t>::OnCompleted onCompleted);

  // One delivery pass (the frame loop runs it; tests and benchmarks may call it directly).
  void Tick();
  // Subscriptions not yet disposed or completed.
  std::size_t Count() const;

 private:
  Engine& _engine;
  int _system = 0;
  std::vector<std::shared_ptr<detail::TimerCore>> _timers;
  bool _ticking = false;
};

}  // namespace platform
