// The game's motion tweens: 10,000 running ping-pong slides advanced per physics step by the fixed
// driver (time per tween, heap allocations per step), beside the same work done with tweeny: a
// ping-pong of three floats between the same ends, written into the same placements.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <memory>
#include <vector>

#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "support/HeapCounter.h"
#include "tweening/MotionTween.h"
#include "tweening/RegisterTypes.h"
#include "tweening/TweenBehavior.h"
#include "tweening/TweenDrivers.h"
#include "tweening/TweenerInitializer.h"

namespace {

using platform::Vec3;

// Compares two ways of sliding many objects back and forth, one physics step per iteration. One
// benchmark builds tween components and calls the fixed driver's pass directly; the other steps
// tweeny values in a loop and writes them to transforms itself. Both take start points and speeds
// from the same helpers and finish through the same report, so their counters can be set side by
// side. Each builds its scene and runs the engine before reading the heap count.
constexpr float kStep = 0.02f;

void Report(benchmark::State& state, long long before, int tweens) {
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                     static_cast<double>(state.iterations()));
  // A rate divides by elapsed time and the invert flag flips it, giving seconds per tween: 100
  // iterations of 10,000 tweens in 0.05 s come out as 50 ns.
  state.counters["time/tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * tweens,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Lays the objects out 100 to a row, one unit apart: index 1234 starts at (34, 0, 12).
Vec3 StartOf(int i) { return Vec3(static_cast<float>(i % 100), 0.f, static_cast<float>(i / 100)); }
// Speeds run from 0.5 to 0.599 and repeat every 100 objects, so the slides do not all turn round
// on the same step.
float SpeedOf(int i) { return 0.5f + 0.001f * static_cast<float>(i % 100); }

void BM_MotionTweensPerPhysicsStep(benchmark::State& state) {
  platform::Prefs::Reset();
  platform::Resources::SetContentRoot(PT_CONTENT_DIR);  // the updater's name comes from TweenerConfig
  tweening::ResetStatics();
  auto engine = std::make_unique<platform::Engine>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    platform::GameObject* go = engine->CreateGameObject("Slider");
    // The object stays inactive until its tween and update type are set, so the behaviour first
    // becomes active fully configured.
    go->SetActive(false);
    go->transform()->SetPosition(StartOf(i));
    auto* handle = go->AddComponent<tweening::MotionHandle>();
    auto slide = std::make_unique<tweening::LerpMovement>();
    slide->SetRange(Vec3(0.f), Vec3(3.f, 1.f, 0.f));
    slide->SetEase(std::make_unique<tweening::LinearEase>());
    auto tween = std::make_unique<tweening::MotionTween>();
    tween->Speed = SpeedOf(i);
    tween->SetMotionType(std::move(slide));
    tween->SetHandle(handle);
    auto* behaviour = go->AddComponent<tweening::TweenBehavior>();
    behaviour->SetTween(std::move(tween));
    behaviour->SetUpdateType(tweening::UpdateType::Fixed);
    go->SetActive(true);
  }
  for (int i = 0; i < 3; ++i) engine->Frame(kStep);
  tweening::FixedTweenDriver* driver = tweening::FixedTweenDriver::Instance();
  const long long before = bench::HeapAllocations();
  // Calling the driver directly leaves the rest of an engine frame out of the timing.
  for (auto _ : state) driver->FixedUpdate();  // one physics step's pass
  Report(state, before, count);
  // The engine and its objects go before the tweening statics are cleared; the driver pointer must
  // not be used after this.
  engine.reset();
  tweening::ResetStatics();
}
BENCHMARK(BM_MotionTweensPerPhysicsStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenyPerPhysicsStep(benchmark::State& state) {
  platform::Prefs::Reset();
  auto engine = std::make_unique<platform::Engine>();
  const int count = static_cast<int>(state.range(0));
  using Slide = tweeny::tween<float, float, float>;
  std::vector<Slide> slides;
  std::vector<platform::Transform*> placements;
  slides.reserve(count);
  for (int i = 0; i < count; ++i) {
    platform::GameObject* go = engine->CreateGameObject("Slider");
    const Vec3 a = StartOf(i), b = a + Vec3(3.f, 1.f, 0.f);
    go->transform()->SetPosition(a);
    placements.push_back(go->transform());
    // One-way time in milliseconds: speed 0.5 gives 2000 and 0.599 gives 1669, both well within 16
    // bits.
    const auto period = static_cast<std::uint16_t>(1000.f / SpeedOf(i));
    slides.push_back(tweeny::from(a.x, a.y, a.z).to(b.x, b.y, b.z).during(period).via(tweeny::easing::linear));
  }
  engine->Frame(kStep);
  const auto stepMs = static_cast<std::int32_t>(kStep * 1000.f);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      Slide& s = slides[static_cast<std::size_t>(i)];
      const auto& v = s.step(stepMs);
      placements[static_cast<std::size_t>(i)]->SetPosition(Vec3(v[0], v[1], v[2]));
      const float p = s.progress();
      // Reversing at either end makes the ping-pong. A 2000 ms slide stepped by 20 ms turns round
      // after 100 steps.
      if (p >= 1.f)
        s.backward();
      else if (p <= 0.f)
        s.forward();
    }
  }
  Report(state, before, count);
}
BENCHMARK(BM_TweenyPerPhysicsStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
