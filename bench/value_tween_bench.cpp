// Value tweens beside Debian's tweeny on the same work: 10,000 endless OutQuad ping-pongs of a
// float, each writing its float once per update (time per tween, heap allocations per update). The
// engine's move and rotation tweens and its getter/setter value tweens do the same work on
// transforms and through callbacks, for comparison with the float case.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdint>
#include <vector>

#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "support/HeapCounter.h"

namespace {

using namespace platform;

constexpr int kTweens = 10000;
constexpr float kDt = 1.f / 60.f;

// Durations run from 0.5 s to 0.599 s and repeat every 100 tweens, so the turning points spread
// over several updates: at 1/60 s a step, the shortest takes 30 steps and the longest 36.
float DurationOf(int i) { return 0.5f + 0.001f * static_cast<float>(i % 100); }

// Call it after the timed loop, when the iteration count is final; `before` is the allocation
// count read just ahead of that loop.
void Report(benchmark::State& state, long long before) {
  state.counters["allocs/update"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                       static_cast<double>(state.iterations()));
  // An inverted rate is elapsed time divided by the value: 100 updates of 10,000 tweens in 10 ms
  // give 10 ns per tween.
  state.counters["time/tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs the manual loop of an engine whose tweens `make` created.
template <class Make>
void RunManual(benchmark::State& state, Make&& make) {
  Prefs::Reset();
  Engine engine;
  make(engine);
  TweenManager& tweens = engine.Service<TweenManager>();
  // One update before the count is read keeps whatever the first pass allocates out of the result,
  // along with the allocations made by `make`.
  tweens.ManualUpdate(kDt);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) tweens.ManualUpdate(kDt);
  Report(state, before);
}

void BM_FloatTweens(benchmark::State& state) {
  // The tweens write through raw pointers into this vector, so it must not be resized while they
  // run and must outlive the engine, which is local to RunManual.
  std::vector<float> values(kTweens, 0.f);
  RunManual(state, [&](Engine&) {
    for (int i = 0; i < kTweens; ++i)
      Tween::To(&values[static_cast<std::size_t>(i)], 1.f, DurationOf(i))
          .SetEase(Ease::OutQuad)
          .SetLoops(-1, LoopType::Yoyo)
          .SetUpdate(UpdateMode::Manual);
  });
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond);

void BM_TweenyFloatTweens(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.f);
  std::vector<tweeny::tween<float>> tweens;
  tweens.reserve(kTweens);
  // tweeny takes whole milliseconds: 500 to 599 here, well within 16 bits. The cast truncates, so
  // a product just below a whole number loses a millisecond.
  for (int i = 0; i < kTweens; ++i)
    tweens.push_back(tweeny::from(0.f)
                         .to(1.f)
                         .during(static_cast<std::uint16_t>(DurationOf(i) * 1000.f))
                         .via(tweeny::easing::quadraticOut));
  // Rounds 16.67 ms to 17. The integer type matters too: tweeny reads an integer step as time but
  // a float step as a fraction of the whole tween.
  const auto stepMs = static_cast<std::int32_t>(kDt * 1000.f + 0.5f);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) {
    for (int i = 0; i < kTweens; ++i) {
      auto& t = tweens[static_cast<std::size_t>(i)];
      values[static_cast<std::size_t>(i)] = t.step(stepMs);
      // tweeny stops at its ends, so the ping-pong is made by hand. Progress is clamped to 0..1,
      // which makes both tests reachable: at 500 ms each step adds 0.034, the 30th lands on 1 and
      // turns the tween back.
      const float p = t.progress();
      if (p >= 1.f)
        t.backward();
      else if (p <= 0.f)
        t.forward();
    }
  }
  Report(state, before);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenyFloatTweens)->Unit(benchmark::kMicrosecond);

void BM_FloatTweensThroughCallbacks(benchmark::State& state) {
  std::vector<float> values(kTweens, 0.f);
  RunManual(state, [&](Engine&) {
    for (int i = 0; i < kTweens; ++i) {
      // The callbacks capture this pointer by value, because the loop variable is gone by the time
      // they run. Target, ease and durations match BM_FloatTweens, leaving the access path as the
      // difference.
      float* v = &values[static_cast<std::size_t>(i)];
      Tween::To([v] { return *v; }, [v](float x) { *v = x; }, 1.f, DurationOf(i))
          .SetEase(Ease::OutQuad)
          .SetLoops(-1, LoopType::Yoyo)
          .SetUpdate(UpdateMode::Manual);
    }
  });
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweensThroughCallbacks)->Unit(benchmark::kMicrosecond);

void BM_MoveTweens(benchmark::State& state) {
  RunManual(state, [](Engine& engine) {
    // Each tween gets an object of its own, so no two write the same transform.
    for (int i = 0; i < kTweens; ++i)
      Tween::LocalMove(engine.CreateGameObject("Box")->transform(), Vec3(1.f, 2.f, 3.f), DurationOf(i))
          .SetEase(Ease::OutQuad)
          .SetLoops(-1, LoopType::Yoyo)
          .SetUpdate(UpdateMode::Manual);
  });
}
BENCHMARK(BM_MoveTweens)->Unit(benchmark::kMicrosecond);

void BM_RotateTweens(benchmark::State& state) {
  RunManual(state, [](Engine& engine) {
    for (int i = 0; i < kTweens; ++i)
      Tween::LocalRotate(engine.CreateGameObject("Spinner")->transform(), Vec3(0.f, 90.f, 0.f), DurationOf(i))
          .SetEase(Ease::OutQuad)
          .SetLoops(-1, LoopType::Yoyo)
          .SetUpdate(UpdateMode::Manual);
  });
}
BENCHMARK(BM_RotateTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

// Starting tweens in steady play, once the loop's lists and records have grown: a float in place,
// a move, a turn, a fade and a colour through callbacks, some with a completion callback, stepped
// once and killed (heap allocations per tween started).
void BM_StartTweens(benchmark::State& state) {
  Prefs::Reset();
  Engine engine;
  Transform* t = engine.CreateGameObject("Box")->transform();
  TweenManager& tweens = engine.Service<TweenManager>();
  // Tweens refer to these locals, which are destroyed before the engine declared above them;
  // `start` therefore leaves none of its tweens running.
  float value = 0.f, alpha = 1.f;
  Color color{1.f, 1.f, 1.f, 1.f};
  int completed = 0;
  const auto start = [&] {
    Tween started[] = {
        Tween::To(&value, 1.f, 0.5f).SetEase(Ease::OutQuad).OnComplete([&] { ++completed; }),
        Tween::LocalMove(t, Vec3(1.f, 2.f, 3.f), 0.5f).OnComplete([&] { ++completed; }),
        Tween::LocalRotate(t, Vec3(0.f, 90.f, 0.f), 0.5f).SetLoops(2, LoopType::Yoyo),
        Tween::Fade(
            t, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.f, 0.5f),
        Tween::ToColor(
            t, [&] { return color; }, [&](Color c) { color = c; }, Color{1.f, 0.f, 0.f, 1.f}, 0.5f),
    };
    for (Tween& tween : started) tween.SetUpdate(UpdateMode::Manual);
    // One step of 1/60 s is far short of the 0.5 s durations, so the tweens are killed midway.
    tweens.ManualUpdate(kDt);
    for (Tween& tween : started) tween.Kill();
  };
  // These 100 rounds start 500 tweens before the count is read, letting the storage reach its
  // steady size.
  for (int i = 0; i < 100; ++i) start();
  const long long before = bench::HeapAllocations();
  for (auto _ : state) start();
  // The 5 is the length of `started` and must change with it: 10 allocations in an iteration count
  // as 2 per tween.
  state.counters["allocs/start"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                      (5.0 * static_cast<double>(state.iterations())));
  benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_StartTweens)->Unit(benchmark::kMicrosecond);
