/*
 * Runs motion tweens on scene objects and compares the tween's value, or the object's position and
 * rotation, with what the elapsed time should give. MakeMover wires the object, the first frame
 * starts its tween, and further frames advance it by speed times frame time, folded by the loop
 * rule. An update sets the present value before it advances, so after n updates the value is that
 * of n - 1 steps. The later tests cover refused speeds, starting and stopping, destruction and
 * deactivation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "tweening/MotionFixture.h"
#include "tweening/TweenDrivers.h"

namespace {

using platform::Vec3;
using tweening::MotionTween;
using tweening::UpdateType;
using Loop = MotionTween::AutoModeLoopType;

class MotionTweenTest : public tweening_test::MotionTest {
 protected:
  static std::unique_ptr<tweening::SimpleRotation> Spin(Vec3 axis) {
    auto spin = std::make_unique<tweening::SimpleRotation>();
    spin->SetAxis(axis);
    return spin;
  }
  static std::unique_ptr<tweening::LerpMovement> Slide(Vec3 min, Vec3 max) {
    auto slide = std::make_unique<tweening::LerpMovement>();
    slide->SetRange(min, max);
    return slide;
  }
};

TEST_F(MotionTweenTest, LoopRulesFoldTheRunningTimeOnePhysicsStepPerUpdate) {
  const float h = platform::Time::fixedDeltaTime();
  // With a step of 0.02 s, 61 updates come to 60 * 0.02 = 1.2, which Repeat folds to 0.2; 76
  // updates come to 1.5, which PingPong mirrors to 0.5.
  struct Case {
    Loop loop;
    int updates;  // the value set at update n - 1
    float expected;
  } cases[] = {{Loop::Repeat, 1, 0.f},       {Loop::Repeat, 11, 10 * h},   {Loop::Repeat, 61, 60 * h - 1.f},
               {Loop::PingPong, 26, 25 * h}, {Loop::PingPong, 51, 1.f},    {Loop::PingPong, 76, 2.f - 75 * h},
               {Loop::PingPong, 101, 0.f},   {Loop::PingPong, 111, 10 * h}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << static_cast<int>(c.loop) << ", updates " << c.updates);
    auto m = MakeMover(Spin(Vec3(0, 1, 0)), 1.f, UpdateType::Fixed, c.loop);
    // A frame of zero length gets Start done without a physics step, so the updates counted below
    // begin at value 0.
    Frames(1, 0.f);  // Start: routed to the fixed driver and started
    for (int i = 0; i < c.updates; ++i) Frames(1, h);
    EXPECT_NEAR(m.tween->Value(), c.expected, 1e-4f);
    engine().DestroyImmediate(m.go);
  }
}

TEST_F(MotionTweenTest, PerFrameLoopsAdvanceByTheirFrameTimeAtAnyFrameRate) {
  for (float fps : {30.f, 60.f, 144.f}) {
    for (UpdateType loop : {UpdateType::Normal, UpdateType::NormalUnscaled, UpdateType::Late, UpdateType::Fixed}) {
      SCOPED_TRACE(testing::Message() << fps << " fps, loop " << static_cast<int>(loop));
      auto m = MakeMover(Spin(Vec3(0, 1, 0)), 0.25f, loop, Loop::Repeat);
      Frames(1, 0.f);
      const int frames = static_cast<int>(std::lround(2.f * fps));
      // The longest single advance is 0.25 / 30 = 0.0083, at 30 fps, which fits the 0.011 allowed
      // below.
      for (int i = 0; i < frames; ++i) Frames(1, 1.f / fps);
      // 2 s at a quarter period per second, less the one advance after the last value.
      EXPECT_NEAR(m.tween->Value(), 0.5f, 0.011f);
      engine().DestroyImmediate(m.go);
    }
  }
}

TEST_F(MotionTweenTest, ALerpMovementContinuesFromWhereTheObjectStands) {
  auto m = MakeMover(Slide(Vec3(-1, 0, 0), Vec3(1, 0, 0)), 1.f, UpdateType::Fixed, Loop::PingPong, Vec3(5, 0, 0));
  // 5 lies halfway between the ends 5 - 1 and 5 + 1, so the tween has to begin at 0.5 and not at
  // 0.
  Frames(2, 0.02f);
  EXPECT_NEAR(m.tween->Value(), 0.5f, 1e-5f) << "the value of the present position";
  EXPECT_NEAR(m.go->transform()->position().x, 5.f, 1e-5f) << "kept where it stood";
  float lowest = 5.f, highest = 5.f;
  // 150 steps of 0.02 s are 3 s, longer than the 2 s of a full way there and back at speed 1, so
  // both ends are reached.
  for (int i = 0; i < 150; ++i) {
    Frames(1, 0.02f);
    lowest = std::min(lowest, m.go->transform()->position().x);
    highest = std::max(highest, m.go->transform()->position().x);
  }
  EXPECT_NEAR(lowest, 4.f, 1e-3f) << "value 0 is start + _min";
  EXPECT_NEAR(highest, 6.f, 1e-3f) << "value 1 is start + _max";
}

TEST_F(MotionTweenTest, ALerpMovementWithoutRangeNeverMoves) {
  auto m = MakeMover(Slide(Vec3(1, 0, 0), Vec3(1, 0, 0)), 1.f, UpdateType::Fixed, Loop::PingPong, Vec3(2, 0, 3));
  Frames(60, 0.02f);
  // The object is not even shifted to start + (1, 0, 0), where both ends of the range lie.
  EXPECT_EQ(m.go->transform()->position(), Vec3(2, 0, 3));
  EXPECT_TRUE(std::isfinite(m.tween->Value())) << "an empty range has no 0 / 0 start value";
}

TEST_F(MotionTweenTest, SimpleRotationTurnsInItsStartFrame) {
  auto m = MakeMover(Spin(Vec3(0, 1, 0)), 1.f, UpdateType::Normal, Loop::Repeat);
  m.go->transform()->SetRotation(platform::QuatFromEuler(Vec3(0, 30, 0)));
  Frames(2);
  log.Clear();
  m.tween->SetValue(0.25f);
  // A quarter turn, 0.25 * 360 = 90 degrees, on top of the 30 the object had before its first
  // frame.
  EXPECT_NEAR(platform::EulerFromQuat(m.go->transform()->rotation()).y, 120.f, 1e-3f);
}

TEST_F(MotionTweenTest, AMissingMotionTypeThrowsItsMessage) {
  MotionTween tween;
  try {
    tween.SetValue(0.5f);
    FAIL() << "no throw";
  } catch (const std::runtime_error& e) {
    // The text says that the movement type is not set. The comparison is exact, so rewording the
    // message breaks this test.
    EXPECT_STREQ(e.what(), "Тип передвижения не задан");
  }
}

TEST_F(MotionTweenTest, BadSpeedsAreRefusedAtLoadWithOneMessageNamingTheObject) {
  ExpectErrors();
  // NaN fails every ordered comparison and infinity passes a test for speed > 0, so both need
  // cases of their own.
  for (float speed : {0.f, -1.f, std::nanf(""), INFINITY}) {
    SCOPED_TRACE(speed);
    log.Clear();
    auto m = MakeMover(Spin(Vec3(0, 1, 0)), speed, UpdateType::Fixed, Loop::Repeat);
    Frames(3, 0.02f);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Mover")) << "names the object";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Speed"));
    EXPECT_TRUE(tweening::FixedTweenDriver::Subscribers().empty()) << "never routed";
    engine().DestroyImmediate(m.go);
  }
}

TEST_F(MotionTweenTest, TweenBehaviorStartsSubscribesOnceAndLeavesItsDriverWhenDestroyed) {
  auto m = MakeMover(Spin(Vec3(0, 1, 0)), 1.f, UpdateType::Fixed, Loop::Repeat);
  // Cleared before the first frame, because that is where Start runs and would set the tween
  // going.
  m.behaviour->AutoStart = false;
  Frames(10, 0.02f);
  EXPECT_EQ(tweening::FixedTweenDriver::Subscribers().size(), 1u) << "routed on first activation";
  EXPECT_FALSE(m.behaviour->IsRunning());
  EXPECT_EQ(m.tween->Value(), 0.f) << "not started: nothing moves";

  m.behaviour->Start();
  EXPECT_EQ(tweening::FixedTweenDriver::Subscribers().size(), 1u) << "a second Start does not subscribe again";
  m.tween->Start();
  Frames(10, 0.02f);
  EXPECT_GT(m.tween->Value(), 0.f);

  m.behaviour->Stop();
  const float stopped = m.tween->Value();
  Frames(10, 0.02f);
  EXPECT_EQ(m.tween->Value(), stopped) << "Stop stops the tween, not only the behaviour";

  engine().Destroy(m.go);
  Frames(1);
  EXPECT_TRUE(tweening::FixedTweenDriver::Subscribers().empty());
}

TEST_F(MotionTweenTest, AnInactiveObjectsTweenPausesAndGoesOnWhenItIsBack) {
  auto m = MakeMover(Spin(Vec3(0, 1, 0)), 1.f, UpdateType::Normal, Loop::Repeat);
  Frames(10);
  m.go->SetActive(false);
  const float paused = m.tween->Value();
  Frames(10);
  EXPECT_EQ(m.tween->Value(), paused);
  m.go->SetActive(true);
  Frames(10);
  // The 20 running frames of 1/60 s come to about 0.33; with enough frames to pass 1, Repeat would
  // fold the value and this comparison could fail.
  EXPECT_GT(m.tween->Value(), paused);
}

}  // namespace
