// Tween scheduler: 10,000 running tweens advanced per frame (time per tween, heap allocations per
// frame), through the real frame loop and through manual updates of the loop alone.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "support/HeapCounter.h"

namespace {

using namespace platform;

constexpr float kDt = 1.f / 60.f;

void Report(benchmark::State& state, long long before, int tweens) {
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                      static_cast<double>(state.iterations()));
  state.counters["time/tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * tweens,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Endless yoyo moves on 10,000 objects, advanced by Engine::Frame (the whole frame is timed).
void BM_MoveTweensInFrameLoop(benchmark::State& state) {
  Prefs::Reset();
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* go = engine.CreateGameObject("Box");
    Tween::LocalMove(go->transform(), Vec3(1.f, 2.f, 3.f), 0.5f + 0.001f * static_cast<float>(i % 100))
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (int i = 0; i < 3; ++i) engine.Frame(kDt);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) engine.Frame(kDt);
  Report(state, before, count);
}
BENCHMARK(BM_MoveTweensInFrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The tween loop alone: quaternion rotations, manual updates.
void BM_RotateTweensManual(benchmark::State& state) {
  Prefs::Reset();
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* go = engine.CreateGameObject("Spinner");
    Tween::LocalRotate(go->transform(), Vec3(0.f, 90.f, 0.f), 1.f)
        .SetEase(Ease::OutBack)
        .SetLoops(-1, LoopType::Restart)
        .SetUpdate(UpdateMode::Manual);
  }
  TweenManager& tweens = engine.Service<TweenManager>();
  tweens.ManualUpdate(kDt);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) tweens.ManualUpdate(kDt);
  Report(state, before, count);
}
BENCHMARK(BM_RotateTweensManual)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Generic float tweens through a getter/setter, with an OnUpdate callback each.
void BM_FloatTweensManual(benchmark::State& state) {
  Prefs::Reset();
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<std::size_t>(count), 0.f);
  long long updates = 0;
  for (int i = 0; i < count; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, 2.f)
        .SetEase(Ease::OutElastic)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateMode::Manual)
        .OnUpdate([&updates] { ++updates; });
  }
  TweenManager& tweens = engine.Service<TweenManager>();
  tweens.ManualUpdate(kDt);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) tweens.ManualUpdate(kDt);
  Report(state, before, count);
  benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_FloatTweensManual)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Churn: a scale tween started and completed per iteration (pooled record, no callbacks).
void BM_StartAndComplete(benchmark::State& state) {
  Prefs::Reset();
  Engine engine;
  GameObject* go = engine.CreateGameObject("Box");
  Tween::Scale(go->transform(), 2.f, 1.f).Complete();  // pool warm
  const long long before = bench::HeapAllocations();
  for (auto _ : state) Tween::Scale(go->transform(), 2.f, 1.f).SetEase(Ease::OutQuad).Complete();
  state.counters["allocs/tween"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StartAndComplete);

}  // namespace
