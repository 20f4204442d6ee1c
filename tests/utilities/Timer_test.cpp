/*
 * Checks a countdown timer that runs down to zero or just below and then stays there until it is
 * set again.
 */
#include "utilities/Timer.h"

#include <gtest/gtest.h>

using utilities::Timer;

TEST(TimerTest, OvershootStaysOnceFinished) {
  Timer timer(2.f);
  timer.Update(1.5f);
  EXPECT_FALSE(timer.IsFinish());
  timer.Update(1.0f);
  EXPECT_TRUE(timer.IsFinish());
  // 2 - 1.5 - 1 leaves -0.5; the overshoot is not clamped to zero.
  EXPECT_FLOAT_EQ(timer.currentTime, -0.5f);
  timer.Update(1.0f);
  timer.Update(0.3f);
  EXPECT_FLOAT_EQ(timer.currentTime, -0.5f);
}

TEST(TimerTest, ReloadAndChangeInitTime) {
  Timer timer(1.f);
  timer.Update(1.f);
  EXPECT_TRUE(timer.IsFinish());  // exactly zero counts as finished
  timer.Reload();
  EXPECT_FLOAT_EQ(timer.currentTime, 1.f);
  EXPECT_FALSE(timer.IsFinish());
  timer.Update(0.25f);
  timer.ChangeInitTime(3.f);
  EXPECT_FLOAT_EQ(timer.initTime, 3.f);
  // The 0.75 s that was left is discarded and the countdown restarts from the new length.
  EXPECT_FLOAT_EQ(timer.currentTime, 3.f);
}
