// Event bus: raise to 10 subscribers (text, enum and typed keys) beside the plain baseline of 10
// std::function called in a loop (no argument and an int), subscribe + dispose, and heap
// allocations per operation counted by a replaced global operator new.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "support/HeapCounter.h"

namespace {

using namespace foundation;

constexpr int kSubscribers = 10;
long gHeard = 0;

// A bus with other keys around the measured one, as in a game scene.
void FillBus() {
  EventManager::ResetStatics();
  for (int i = 0; i < 50; ++i) {
    std::string key = "Stage_Unlocked_" + std::to_string(i);
    EventManager::Add(key, [] { ++gHeard; });
    EventManager::Add<int>(key, [](int v) { gHeard += v; });
  }
}

// Runs `raise` per iteration and reports the heap allocations it made per iteration.
template <class F>
void MeasureRaise(benchmark::State& state, F raise) {
  long before = bench::HeapAllocations();
  for (auto _ : state) {
    raise();
    benchmark::ClobberMemory();
  }
  long allocations = bench::HeapAllocations() - before;
  state.counters["allocs_per_raise"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(gHeard);
  EventManager::ResetStatics();
}

// The baseline the bus is measured against: the same callbacks in a plain vector, called in order.
void BM_PlainFunctions10(benchmark::State& state) {
  std::vector<std::function<void()>> callbacks;
  for (int i = 0; i < kSubscribers; ++i) callbacks.emplace_back([] { ++gHeard; });
  MeasureRaise(state, [&] {
    for (const auto& callback : callbacks) callback();
  });
}
BENCHMARK(BM_PlainFunctions10);

void BM_PlainFunctionsInt10(benchmark::State& state) {
  std::vector<std::function<void(int)>> callbacks;
  for (int i = 0; i < kSubscribers; ++i) callbacks.emplace_back([](int v) { gHeard += v; });
  MeasureRaise(state, [&] {
    for (const auto& callback : callbacks) callback(3);
  });
}
BENCHMARK(BM_PlainFunctionsInt10);

void BM_RaiseTextKey10(benchmark::State& state) {
  FillBus();
  for (int i = 0; i < kSubscribers; ++i) EventManager::Add("Currency_Added", [] { ++gHeard; });
  MeasureRaise(state, [] { EventManager::Invoke("Currency_Added"); });
}
BENCHMARK(BM_RaiseTextKey10);

void BM_RaiseEnumKey10(benchmark::State& state) {
  FillBus();
  for (int i = 0; i < kSubscribers; ++i) EventManager::Add(MainEnumEvent::PrepareGame, [] { ++gHeard; });
  MeasureRaise(state, [] { EventManager::Invoke(MainEnumEvent::PrepareGame); });
}
BENCHMARK(BM_RaiseEnumKey10);

void BM_RaiseTyped10(benchmark::State& state) {
  FillBus();
  for (int i = 0; i < kSubscribers; ++i) EventManager::Add<int>("Score", [](int v) { gHeard += v; });
  MeasureRaise(state, [] { EventManager::Invoke("Score", 3); });
}
BENCHMARK(BM_RaiseTyped10);

void BM_RaiseTypedEnumKey10(benchmark::State& state) {
  FillBus();
  for (int i = 0; i < kSubscribers; ++i) EventManager::Add<bool>(GameStatesEM::Paused, [](bool v) { gHeard += v; });
  MeasureRaise(state, [] { EventManager::Invoke(GameStatesEM::Paused, true); });
}
BENCHMARK(BM_RaiseTypedEnumKey10);

void BM_SubscribeDispose(benchmark::State& state) {
  FillBus();
  for (int i = 0; i < kSubscribers; ++i) EventManager::Add(MainEnumEvent::Win, [] { ++gHeard; });
  NoArgAction action([] { ++gHeard; });
  long before = bench::HeapAllocations();
  for (auto _ : state) {
    DisposeHandle handle = EventManager::Add(MainEnumEvent::Win, action);
    handle->Invoke();
  }
  state.counters["allocs_per_subscribe"] = benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before) /
                                                              static_cast<double>(state.iterations()));
  EventManager::ResetStatics();
}
BENCHMARK(BM_SubscribeDispose);

}  // namespace
