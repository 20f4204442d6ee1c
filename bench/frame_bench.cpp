// One frame of the engine loop with many behaviours, and its heap allocations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"

namespace {

std::atomic<long long> g_allocations{0};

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
  long long before = g_allocations.load();
  for (auto _ : state) engine.Frame(1.f / 60.f);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
