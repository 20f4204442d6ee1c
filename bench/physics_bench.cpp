// One frame with one physics step: 500 dynamic boxes on a floor and 50 static triggers that
// each hold a few of them (so trigger stays are delivered every step).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "support/HeapCounter.h"

// Counting allocator: malloc/free behind operator new/delete is intended here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {}

namespace {

using namespace platform;

// Measures an engine frame over a floor, a grid of dynamic boxes and a grid of trigger zones whose
// listeners count stay callbacks. Both benchmarks share one scene builder and one measuring loop,
// and differ only in whether every box is woken before each frame. The body pointers collected
// while building serve that waking and are valid only while the engine lives.
class Listener : public Behaviour {
  PT_REFLECT(bench, Listener)

 public:
  int stays = 0;
  void OnTriggerStay(Collider*) override { ++stays; }
};

void Build(Engine& engine, std::vector<Rigidbody*>& bodies) {
  GameObject* floor = engine.CreateGameObject("Floor");
  // With a height of 1 and its centre at -0.5, the floor has its top face at y = 0.
  floor->transform()->SetPosition(Vec3(0, -0.5f, 0));
  floor->AddComponent<BoxCollider>()->size = Vec3(200, 1, 200);
  for (int i = 0; i < 500; ++i) {
    GameObject* go = engine.CreateGameObject("Box");
    // Boxes stand 25 to a row, 1.5 apart: index 27 lands at x = -15, z = -13.5. Their undersides
    // start at 0.1, just above the floor.
    go->transform()->SetPosition(
        Vec3(static_cast<float>(i % 25) * 1.5f - 18.f, 0.5f, static_cast<float>(i / 25) * 1.5f - 15.f));
    bodies.push_back(go->AddComponent<Rigidbody>());
    go->AddComponent<BoxCollider>()->size = Vec3(0.8f);
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* go = engine.CreateGameObject("Zone");
    go->transform()->SetPosition(
        Vec3(static_cast<float>(i % 10) * 3.6f - 18.f, 0.5f, static_cast<float>(i / 10) * 6.f - 15.f));
    auto* box = go->AddComponent<BoxCollider>();
    box->size = Vec3(2.f);
    box->isTrigger = true;
    go->AddComponent<Listener>();
  }
  // Ten frames, 0.2 s of simulated time, let the boxes drop before anything is measured.
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
}

void RunStep(benchmark::State& state, bool keepAwake) {
  Engine engine;
  std::vector<Rigidbody*> bodies;
  Build(engine, bodies);
  long allocations = 0;
  for (auto _ : state) {
    if (keepAwake)
      for (Rigidbody* rb : bodies) rb->WakeUp();
    // Read after the wake-up calls, so their allocations are not counted, although their time is
    // part of the iteration.
    const long before = bench::HeapAllocations();
    engine.Frame(0.02f);
    allocations += bench::HeapAllocations() - before;
  }
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["simulated"] = PhysicsWorld::Get().simulatedBodyCount();
}

void BM_Step500Awake50Triggers(benchmark::State& state) { RunStep(state, true); }
void BM_Step500Resting50Triggers(benchmark::State& state) { RunStep(state, false); }

}  // namespace

BENCHMARK(BM_Step500Awake50Triggers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step500Resting50Triggers)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
