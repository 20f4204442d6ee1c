// One frame of the engine loop with many behaviours, and its heap allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "support/HeapCounter.h"

namespace {

// Times whole engine frames over a scene of objects that each carry one small behaviour, which
// turns its transform in Update and bumps a counter in FixedUpdate. The objects are built and
// three frames run before the heap count is read, so set-up stays out of the per-frame average.
class Spinner : public platform::Behaviour {
  PT_REFLECT(bench, Spinner)

 public:
  void Update() override { transform()->Rotate(platform::Vec3(0, 1, 0)); }
  void FixedUpdate() override { ++ticks; }
  int ticks = 0;
};

void BM_FrameWithBehaviours(benchmark::State& state) {
  platform::Prefs::Reset();
  platform::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    platform::GameObject* go = engine.CreateGameObject("Spinner");
    go->AddComponent<Spinner>();
  }
  for (int i = 0; i < 3; ++i) engine.Frame(1.f / 60.f);  // past Start
  long long before = bench::HeapAllocations();
  for (auto _ : state) engine.Frame(1.f / 60.f);
  // Dividing as doubles keeps an occasional allocation visible as a fraction rather than rounding
  // it to zero.
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
