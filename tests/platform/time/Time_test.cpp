#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }

  // Runs one frame the way the loop does and returns how many fixed steps it ran.
  static int Frame(float dt) {
    Time::BeginFrame(dt);
    const int steps = Time::FixedStepsThisFrame();
    for (int i = 0; i < steps; ++i) {
      Time::EnterFixedStep();
      Time::ExitFixedStep();
    }
    return steps;
  }
};

TEST_F(TimeTest, FrameAdvancesScaledAndUnscaledClocks) {
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_EQ(Time::time(), 0.f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_EQ(Time::timeScale(), 1.f);

  Time::BeginFrame(0.1f);
  Time::SetTimeScale(0.5f);
  Time::BeginFrame(0.1f);
  EXPECT_EQ(Time::frameCount(), 2);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::time(), 0.15f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.2f);

  // A bogus frame length counts as an empty frame.
  for (float bad : {-1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    Time::BeginFrame(bad);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_FLOAT_EQ(Time::time(), 0.15f);
  }
  EXPECT_EQ(Time::frameCount(), 5);
}

TEST_F(TimeTest, SettersClampNonsense) {
  struct Case {
    float in, out;
  };
  for (const Case c : {Case{2.f, 2.f}, Case{0.f, 0.f}, Case{-1.f, 0.f}, Case{std::nanf(""), 0.f},
                       Case{std::numeric_limits<float>::infinity(), 100.f}}) {
    Time::SetTimeScale(c.in);
    EXPECT_EQ(Time::timeScale(), c.out) << c.in;
  }
  Time::SetFixedDeltaTime(0.01f);
  Time::SetFixedDeltaTime(std::nanf(""));
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
  Time::SetFixedDeltaTime(0.f);
  EXPECT_GT(Time::fixedDeltaTime(), 0.f);
}

// Fixed steps follow the scaled time accumulated across frames, whatever the frame length.
TEST_F(TimeTest, FixedStepsAccumulateFractionalFrames) {
  struct Case {
    float dt;
    float scale;
    std::vector<int> steps;
    float fixed = 0.02f;
  };
  const Case cases[] = {
      {0.02f, 1.f, {1, 1, 1, 1}},
      {0.03f, 1.f, {1, 2, 1, 2, 1, 2}},
      {0.01f, 1.f, {0, 1, 0, 1}},
      {1.f / 60.f, 1.f, {0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
      {0.05f, 1.f, {2, 3, 2, 3}},
      {0.05f, 1.f, {3, 3, 3}, 1.f / 60.f},  // 0.05f is a hair under three float steps of 1/60
      {0.04f, 0.5f, {1, 1, 1}},
      {0.1f, 0.f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    Time::Reset();
    Time::SetTimeScale(c.scale);
    Time::SetFixedDeltaTime(c.fixed);
    std::vector<int> got;
    for (std::size_t i = 0; i < c.steps.size(); ++i) got.push_back(Frame(c.dt));
    EXPECT_EQ(got, c.steps);
    EXPECT_LE(Time::fixedTime(), Time::time() + 1e-6f);
    EXPECT_GT(Time::fixedTime() + Time::fixedDeltaTime(), Time::time());
  }
}

TEST_F(TimeTest, InsideAFixedStepTimeReadsTheFixedClock) {
  Time::BeginFrame(0.05f);
  ASSERT_EQ(Time::FixedStepsThisFrame(), 2);
  EXPECT_EQ(Time::FixedStepsThisFrame(), 2);  // asking again changes nothing
  std::vector<float> stepTimes;
  for (int i = 0; i < 2; ++i) {
    Time::EnterFixedStep();
    EXPECT_TRUE(Time::inFixedTimeStep());
    EXPECT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
    EXPECT_EQ(Time::time(), Time::fixedTime());
    stepTimes.push_back(Time::time());
    Time::ExitFixedStep();
  }
  EXPECT_FLOAT_EQ(stepTimes[0], 0.02f);
  EXPECT_FLOAT_EQ(stepTimes[1], 0.04f);
  EXPECT_FALSE(Time::inFixedTimeStep());
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::time(), 0.05f);
}

// A hitch runs at most the cap; the dropped time is skipped, so later frames are normal again.
TEST_F(TimeTest, LongFrameIsCappedAndDoesNotSpiral) {
  EXPECT_EQ(Frame(1.f), Time::MaxFixedStepsPerFrame);
  EXPECT_NEAR(Time::fixedTime(), 1.f, 1e-5f);
  EXPECT_EQ(Frame(0.02f), 1);
  EXPECT_EQ(Frame(0.02f), 1);
}

// Over a simulated ~4.6 hours at 60 fps, the clocks and the fixed steps stay exact to well
// under a millisecond; float accumulators would be off by whole seconds.
TEST_F(TimeTest, LongRunsDoNotDrift) {
  const float dt = 1.f / 60.f;
  const int frames = 1'000'000;
  long long steps = 0;
  for (int i = 0; i < frames; ++i) steps += Frame(dt);
  const double expected = static_cast<double>(dt) * frames;
  EXPECT_NEAR(Time::unscaledTimeAsDouble(), expected, 1e-6);
  EXPECT_NEAR(Time::timeAsDouble(), expected, 1e-6);
  EXPECT_NEAR(static_cast<double>(steps), std::floor(expected / static_cast<double>(Time::fixedDeltaTime())), 1.0);
  EXPECT_NEAR(Time::fixedTime(), Time::time(), Time::fixedDeltaTime());
}

TEST_F(TimeTest, LevelLoadRestartsTimeSinceLevelLoad) {
  Frame(0.5f);
  Frame(0.5f);
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 1.f);

  // Loaded early in a frame, before that frame's fixed steps: they lie before the load moment
  // and read 0, never a negative time.
  Time::BeginFrame(0.05f);
  Time::MarkLevelLoaded();
  EXPECT_EQ(Time::timeSinceLevelLoad(), 0.f);
  Time::EnterFixedStep();
  EXPECT_LT(Time::time(), 1.05f);
  EXPECT_EQ(Time::timeSinceLevelLoad(), 0.f);
  Time::ExitFixedStep();

  Time::BeginFrame(0.25f);
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.25f);
  EXPECT_FLOAT_EQ(Time::time(), 1.3f);
}

}  // namespace
}  // namespace platform
