#pragma once
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "platform/routines/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace platform::testing {

struct TestOwner : RoutineOwner {
  explicit TestOwner(std::string n) : name(std::move(n)) {}
  std::string GuardContext() const override { return name; }
  std::string name;
};

// Sets a flag when the coroutine frame holding it is destroyed.
struct DestroyFlag {
  bool* flag;
  ~DestroyFlag() { *flag = true; }
};

// Drives a scheduler with a tiny frame loop (Update hook → ResumeFrame → ResumeEndOfFrame) and
// records "what frame phase" lines from the routines it runs.
// Routines are members or take the fixture as a parameter: a lambda coroutine reads its captures
// from the closure, so a temporary lambda's captures would dangle after its first wait.
class RoutineTest : public ::testing::Test {
 public:
  void SetUp() override { Time::Reset(); }
  void TearDown() override {
    scheduler.Clear();
    Time::Reset();
  }

  void Frame(float dt = 0.1f) {
    Time::BeginFrame(dt);
    _phase = "update";
    if (onUpdate) onUpdate();
    _phase = "frame";
    scheduler.ResumeFrame();
    _phase = "end";
    scheduler.ResumeEndOfFrame();
    _phase = "idle";
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  void Mark(const std::string& what) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, Time::frameCount());
    trace.push_back(what + " " + std::string(buf, r.ptr) + " " + _phase);
  }
  // The trace so far, emptied.
  std::vector<std::string> Take() { return std::exchange(trace, {}); }

  // Marks `name` every frame for `frames` frames, then "name end".
  Routine Steps(std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
      Mark(name);
      co_await NextFrame{};
    }
    Mark(name + " end");
  }

  // Loops forever, marking each frame; sets *destroyed when its frame goes away.
  Routine Forever(std::string name, bool* destroyed) {
    DestroyFlag flag{destroyed};
    for (;;) {
      Mark(name);
      co_await NextFrame{};
    }
  }

  RoutineScheduler scheduler;
  TestOwner owner{"Walker on Town/Player"};
  std::function<void()> onUpdate;
  std::vector<std::string> trace;

 private:
  std::string _phase = "idle";
};

}  // namespace platform::testing
