#include "platform/rx/RxScheduler.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <string>

#include "platform/core/Guard.h"
#include "platform/time/Time.h"

namespace platform {

namespace detail {

struct TimerCore final : SubscriptionCore {
  void ReleaseCallbacks() override {
    onNext = nullptr;
    onCompleted = nullptr;
  }
  double NextDue() const { return start + due + static_cast<double>(count) * period; }

  IObservable<std::int64_t>::OnNext onNext;
  IObservable<std::int64_t>::OnCompleted onCompleted;
  double start = 0.0;
  double due = 0.0;
  double period = 0.0;
  double tolerance = 0.0;
  std::int64_t count = 0;
  bool repeat = false;
  RxClock clock = RxClock::Game;
};

}  // namespace detail

namespace {

// Timers start and end with every visit to a receiver: their shared blocks (core and count) go on a
// free list when the last handle lets go and are handed to the next timer. The list is never
// destroyed, so its blocks stay reachable to the end; any thread may take from it or give back.
struct KeptBlocks {
  struct Free {
    Free* next;
  };
  std::mutex mutex;
  Free* head = nullptr;
};

template <class T>
struct KeptBlockAllocator {
  using value_type = T;
  static_assert(sizeof(T) >= sizeof(KeptBlocks::Free) && alignof(T) <= alignof(std::max_align_t));

  KeptBlockAllocator() = default;
  template <class U>
  KeptBlockAllocator(const KeptBlockAllocator<U>&) {}

  // One list per block type, so every block on it has the size asked for.
  static KeptBlocks& Blocks() {
    static auto* kept = new KeptBlocks;
    return *kept;
  }

  T* allocate(std::size_t n) {
    if (n == 1) {
      KeptBlocks& kept = Blocks();
      std::lock_guard lock(kept.mutex);
      if (KeptBlocks::Free* block = kept.head) {
        kept.head = block->next;
        return reinterpret_cast<T*>(block);
      }
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) return ::operator delete(p);
    KeptBlocks& kept = Blocks();
    std::lock_guard lock(kept.mutex);
    auto* block = reinterpret_cast<KeptBlocks::Free*>(p);
    block->next = kept.head;
    kept.head = block;
  }
  template <class U>
  bool operator==(const KeptBlockAllocator<U>&) const {
    return true;
  }
};

double Now(RxClock clock) { return clock == RxClock::Game ? Time::timeAsDouble() : Time::unscaledTimeAsDouble(); }

// Frame steps are floats summed in double: a due time may be reached a few ulps short.
constexpr double kRelativeTolerance = 1e-4;

}  // namespace

RxScheduler::RxScheduler(Engine& engine) : _engine(engine) {
  _system = _engine.AddSystem(FramePhase::Update, "reactive timers", [this] { Tick(); });
}

RxScheduler::~RxScheduler() {
  _engine.RemoveSystem(_system);
  for (auto& t : _timers) t->Dispose();
}

Disposable RxScheduler::Schedule(double due, double period, bool repeat, RxClock clock,
                                 IObservable<std::int64_t>::OnNext onNext,
                                 IObservable<std::int64_t>::OnCompleted onCompleted) {
  auto core = std::allocate_shared<detail::TimerCore>(KeptBlockAllocator<detail::TimerCore>());
  core->onNext = std::move(onNext);
  core->onCompleted = std::move(onCompleted);
  core->start = Now(clock);
  core->due = due > 0.0 ? due : 0.0;
  core->period = period;
  core->repeat = repeat;
  core->clock = clock;
  core->tolerance = kRelativeTolerance * (repeat ? period : core->due);
  _timers.push_back(core);
  return Disposable(std::move(core));
}

void RxScheduler::Tick() {
  if (_ticking) return;
  _ticking = true;
  const double game = Now(RxClock::Game);
  const double unscaled = Now(RxClock::Unscaled);
  const std::size_t n = _timers.size();  // later subscriptions wait for the next pass
  for (std::size_t i = 0; i < n; ++i) {
    // The core is heap-allocated: the pointer survives the vector growing during a callback.
    detail::TimerCore* t = _timers[i].get();
    if (t->disposed) continue;
    const double now = t->clock == RxClock::Game ? game : unscaled;
    if (now + t->tolerance < t->NextDue()) continue;
    const std::int64_t value = t->count++;
    detail::RunningScope running(*t);
    if (t->onNext) GuardedLazy([] { return std::string("reactive timer tick"); }, [&] { t->onNext(value); });
    if (!t->repeat && !t->disposed) {
      t->disposed = true;  // completed: the handle reads as disposed from here on
      if (t->onCompleted)
        GuardedLazy([] { return std::string("reactive timer completion"); }, [&] { t->onCompleted(); });
    }
  }
  std::erase_if(_timers, [](const std::shared_ptr<detail::TimerCore>& t) { return t->disposed; });
  _ticking = false;
}

std::size_t RxScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(_timers.begin(), _timers.end(), [](auto& t) { return !t->disposed; }));
}

// ---- Observable ----

Disposable TimerObservable::Subscribe(OnNext onNext, OnCompleted onCompleted) {
  if (std::isnan(_due) || (_repeat && !(_period > 0.0))) {
    std::string text = "Reactive timer rejected: ";
    text += _repeat && !(_period > 0.0) ? "the period must be a positive number of seconds"
                                        : "the due time is not a number";
    Log::Error(text);
    return Disposable();
  }
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    Log::Error("Reactive timer rejected: no engine is running");
    return Disposable();
  }
  return engine->Service<RxScheduler>().Schedule(_due, _period, _repeat, _clock, std::move(onNext),
                                                 std::move(onCompleted));
}

TimerObservable Observable::Interval(double periodSeconds, RxClock clock) {
  return TimerObservable(periodSeconds, periodSeconds, true, clock);
}

TimerObservable Observable::Timer(double dueSeconds, RxClock clock) {
  return TimerObservable(dueSeconds, 0.0, false, clock);
}

TimerObservable Observable::Timer(double dueSeconds, double periodSeconds, RxClock clock) {
  return TimerObservable(dueSeconds, periodSeconds, true, clock);
}

}  // namespace platform
