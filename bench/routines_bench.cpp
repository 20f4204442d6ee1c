// Cost of resuming routines each frame, and proof that a steady-state frame allocates nothing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "platform/routines/RoutineScheduler.h"
#include "platform/time/Time.h"
#include "support/HeapCounter.h"

namespace {}  // namespace

// Counts every allocation of the program. Not inlined, so the compiler never pairs malloc with a
// sized delete it cannot see through.

namespace {

using namespace platform;

struct BenchOwner : RoutineOwner {
  std::string GuardContext() const override { return "bench"; }
};

Routine EveryFrame() {
  for (;;) co_await NextFrame{};
}

Routine Timer() {
  for (;;) co_await WaitSeconds{0.05f};
}

Routine Gate(const bool* open) {
  for (;;) {
    co_await WaitUntil{[open] { return *open; }};  // small capture: no allocation for the function
    co_await NextFrame{};
  }
}

Routine Ends() {
  for (;;) co_await EndOfFrame{};
}

Routine Nested() {
  for (;;) co_await EveryFrame();  // never returns: one nesting, resumed every frame
}

void Frame(RoutineScheduler& s) {
  Time::BeginFrame(1.f / 60.f);
  s.ResumeFrame();
  s.ResumeEndOfFrame();
}

void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["routines"] = static_cast<double>(state.range(0));
}

void BM_ResumeNextFrame(benchmark::State& state) {
  Time::Reset();
  BenchOwner owner;
  RoutineScheduler s;
  for (int i = 0; i < state.range(0); ++i) s.Start(&owner, EveryFrame());
  Frame(s);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) Frame(s);
  ReportAllocations(state, before);
}
BENCHMARK(BM_ResumeNextFrame)->Arg(100)->Arg(1000)->Arg(10000);

// A quarter each of frame waits, timers, predicates and end-of-frame waits, plus nesting.
void BM_ResumeMixed(benchmark::State& state) {
  Time::Reset();
  BenchOwner owner;
  RoutineScheduler s;
  bool open = true;
  for (int i = 0; i < state.range(0); ++i) {
    switch (i % 5) {
      case 0:
        s.Start(&owner, EveryFrame());
        break;
      case 1:
        s.Start(&owner, Timer());
        break;
      case 2:
        s.Start(&owner, Gate(&open));
        break;
      case 3:
        s.Start(&owner, Ends());
        break;
      default:
        s.Start(&owner, Nested());
        break;
    }
  }
  Frame(s);
  const long long before = bench::HeapAllocations();
  for (auto _ : state) Frame(s);
  ReportAllocations(state, before);
}
BENCHMARK(BM_ResumeMixed)->Arg(1000);

// Start (runs to the first wait) then stop: the coroutine frame is the one allocation.
void BM_StartStop(benchmark::State& state) {
  Time::Reset();
  BenchOwner owner;
  RoutineScheduler s;
  const long long before = bench::HeapAllocations();
  for (auto _ : state) s.Stop(s.Start(&owner, EveryFrame()));
  state.counters["allocs/start"] =
      benchmark::Counter(static_cast<double>(bench::HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartStop);

}  // namespace
