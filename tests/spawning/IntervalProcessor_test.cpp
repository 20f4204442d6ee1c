/*
 * Steps RoutineInterval and ObservableInterval through frames of a chosen length and checks in
 * which frames their actions run and what ends them: a stop, an inactive owner or an unusable
 * interval. For RoutineInterval, a component on a scene object starts its own timer from Update
 * and notes the frame counter at each firing. Frame length and interval together decide the
 * expected counts, so they must be changed together.
 */
#include "spawning/IntervalProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/data/TypeRegistry.h"
#include "support/SceneFixture.h"
#include "support/TestTypes.h"

namespace {

using spawning::ObservableInterval;
using spawning::RoutineInterval;

// Restarts its timer from inside a frame, as game components do, and records the frames it fired in.
class TimerOwner : public platform::Behaviour {
  PT_REFLECT(spawning_test, TimerOwner)

 public:
  std::unique_ptr<RoutineInterval> timer;
  std::vector<int> fired;
  int frame = 0;
  // Zero starts the timer in the first Update. The counter only grows from 0, so a negative value
  // never matches.
  int restartAt = 0;
  bool stopInside = false;

  void Update() override {
    // The null check lets the component serve as a plain owner, as in the ObservableInterval test,
    // where no timer is set.
    if (frame == restartAt && timer)
      timer->Restart([this] {
        fired.push_back(frame);
        if (stopInside) timer->Stop();
      });
    ++frame;
  }
};

class IntervalTest : public testing_support::SceneTest {
 protected:
  IntervalTest() { testing_support::RegisterTestType<TimerOwner>(); }
  TimerOwner* MakeOwner(float interval) {
    owner = engine().CreateGameObject("Owner")->AddComponent<TimerOwner>();
    owner->timer = std::make_unique<RoutineInterval>(owner, interval);
    return owner;
  }
  TimerOwner* owner = nullptr;
};

TEST_F(IntervalTest, FiresInTheFrameTheCountdownReachesZeroAndEveryThirdFrameAfter) {
  MakeOwner(0.1f);
  std::vector<float> remaining;
  auto sub = owner->timer->ElapsedTime.Subscribe([&remaining](float v) { remaining.push_back(v); });
  Frames(11, 0.04f);
  // Frame 0 starts the timer: 0.1 → 0.06 (frame 0) → 0.02 (1) → -0.02 (2) → fires in frame 3.
  EXPECT_EQ(owner->fired, (std::vector<int>{4, 7, 10})) << "frames 3, 6, 9 (recorded after that frame's Update)";
  ASSERT_GE(remaining.size(), 4u);
  EXPECT_FLOAT_EQ(remaining[0], 0.1f);
  EXPECT_NEAR(remaining[1], 0.06f, 1e-6f);
  EXPECT_NEAR(remaining[2], 0.02f, 1e-6f);
  sub.Dispose();
}

TEST_F(IntervalTest, StopFromInsideTheActionEndsTheCycle) {
  MakeOwner(0.05f)->stopInside = true;
  // This is 0.4 s, several periods of 0.05 s, so a cycle that went on would fire again.
  Frames(20, 0.02f);
  EXPECT_EQ(owner->fired.size(), 1u);
  EXPECT_EQ(owner->timer->ElapsedTime.Value(), 0.f);
}

TEST_F(IntervalTest, DeactivatedOwnerStopsAndRefusesRestart) {
  MakeOwner(0.05f);
  Frames(5, 0.02f);
  const std::size_t before = owner->fired.size();
  owner->gameObject()->SetActive(false);
  Frames(10, 0.02f);
  EXPECT_EQ(owner->fired.size(), before);
  owner->timer->Restart([this] { owner->fired.push_back(-1); });
  owner->gameObject()->SetActive(true);
  // Update can't restart the timer from here on, so a new entry could only come from the Restart
  // call made while inactive.
  owner->restartAt = -1;
  Frames(10, 0.02f);
  EXPECT_EQ(owner->fired.size(), before) << "a restart while inactive starts nothing";
}

TEST_F(IntervalTest, NonPositiveIntervalsAreRefusedAndNeverFire) {
  ExpectErrors();
  // NaN compares false with everything, so a check for `<= 0` alone would let it through.
  for (float bad : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(bad);
    MakeOwner(bad);
    Frames(3, 0.02f);  // would never return if the timer looped within a frame
    EXPECT_TRUE(owner->fired.empty());
    EXPECT_FALSE(owner->timer->valid());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "must be a positive number"));
  }
}

TEST_F(IntervalTest, ObservableIntervalTicksEveryPeriodUntilStopped) {
  auto* go = engine().CreateGameObject("Owner");
  auto* behaviour = go->AddComponent<TimerOwner>();
  ObservableInterval timer(behaviour, 0.1f);
  int ticks = 0;
  timer.Restart([&ticks] { ++ticks; });
  // Five periods take 0.5 s; the one frame beyond that leaves room for rounding, while a sixth
  // tick would need 0.6 s.
  Frames(26, 0.02f);  // 0.52 s
  EXPECT_EQ(ticks, 5);
  timer.Stop();
  Frames(20, 0.02f);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(timer.ElapsedTime.Value(), 0.f);
  timer.Dispose();
}

}  // namespace
