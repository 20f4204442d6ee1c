// Cost of delivering reactive timer ticks each frame, and proof that steady state allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/prefs/Prefs.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/RxScheduler.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "support/HeapCounter.h"

namespace {

// Measures the reactive layer at three depths: whole engine frames with interval subscriptions,
// the scheduler's pass alone, and a single property notifying its subscribers. Each benchmark
// subscribes before reading the heap count, and all three report through this helper, so the
// average covers only the measured loop. Callbacks add to locals captured by reference, which are
// declared before the subscription lists and therefore outlive them.
void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                      static_cast<double>(state.iterations()));
}

// Whole engine frames with `n` intervals that all tick every frame (period = frame time).
void BM_FrameWithIntervals(benchmark::State& state) {
  platform::Prefs::Reset();
  platform::Engine engine;
  const int n = static_cast<int>(state.range(0));
  long long ticks = 0;
  std::vector<platform::Disposable> subscriptions;
  for (int i = 0; i < n; ++i)
    subscriptions.push_back(platform::Observable::Interval(1.0 / 60.0).Subscribe([&ticks](std::int64_t) { ++ticks; }));
  // Warm-up frames keep first-time allocations out of the count taken next.
  for (int i = 0; i < 3; ++i) engine.Frame(1.f / 60.f);
  const long long before = bench::HeapAllocations();
  // Ticks from the warm-up are subtracted later, so the tick average covers the same frames as the
  // allocation average.
  const long long ticksBefore = ticks;
  for (auto _ : state) engine.Frame(1.f / 60.f);
  ReportAllocations(state, before);
  state.counters["ticks/frame"] =
      benchmark::Counter(static_cast<double>(ticks - ticksBefore) / static_cast<double>(state.iterations()));
}
// The run with 0 intervals gives the cost of a bare engine frame, to subtract from the run with
// 1,000.
BENCHMARK(BM_FrameWithIntervals)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The scheduler pass alone: 1,000 intervals, a mix of due and not-yet-due ones.
void BM_SchedulerPass(benchmark::State& state) {
  platform::Prefs::Reset();
  platform::Engine engine;
  auto& scheduler = engine.Service<platform::RxScheduler>();
  long long ticks = 0;
  std::vector<platform::Disposable> subscriptions;
  for (int i = 0; i < 1000; ++i) {
    // Even indexes are due about every pass and odd ones about every 30th, so a pass delivers
    // roughly 500 + 500 / 30, or 517 ticks on average.
    const double period = (i % 2 == 0) ? 1.0 / 60.0 : 0.5;
    subscriptions.push_back(platform::Observable::Interval(period).Subscribe([&ticks](std::int64_t) { ++ticks; }));
  }
  const long long before = bench::HeapAllocations();
  for (auto _ : state) {
    // No engine frame runs in this loop, so the clock is moved on by hand before the scheduler
    // looks for due intervals.
    platform::Time::BeginFrame(1.f / 60.f);
    scheduler.Tick();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_SchedulerPass)->Unit(benchmark::kMicrosecond);

// A reactive float set every frame with 10 subscribers (a countdown display).
void BM_ReactivePropertySet(benchmark::State& state) {
  platform::ReactiveProperty<float> value(0.f);
  float sink = 0.f;
  std::vector<platform::Disposable> subscriptions;
  for (int i = 0; i < 10; ++i) subscriptions.push_back(value.Subscribe([&sink](float v) { sink += v; }));
  float next = 0.f;
  const long long before = bench::HeapAllocations();
  for (auto _ : state) value.SetValue(next += 1.f);
  ReportAllocations(state, before);
  // Marks the sum as used, so the compiler cannot drop the subscribers' additions.
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_ReactivePropertySet);

}  // namespace
