/*
 * Runs coroutines through a behaviour's StartRoutine and checks when they advance, end or are
 * refused. Each coroutine reports through a pointer to a local of the test, which must outlive it;
 * Frames then steps the engine, and the values written show how far the routine got.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "support/Recorder.h"
#include "support/SceneFixture.h"

using platform::Routine;

namespace {

class BehaviourRoutinesTest : public testing_support::SceneTest {};

Routine CountFrames(int* counter) {
  for (;;) {
    ++*counter;
    co_await platform::NextFrame{};
  }
}

Routine WaitThenMark(float seconds, bool* done) {
  co_await platform::WaitSeconds{seconds};
  *done = true;
}

TEST_F(BehaviourRoutinesTest, RoutineStopsWhenItsBehaviourIsDisabledOrDestroyed) {
  platform::GameObject* go = engine().CreateGameObject("Walker");
  auto* r = go->AddComponent<testing_support::Recorder>();
  int frames = 0;
  r->StartRoutine(CountFrames(&frames));
  EXPECT_EQ(frames, 1);  // runs at once up to its first wait
  Frames(3);
  EXPECT_EQ(frames, 4);
  r->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(engine().routines().Count(), 0u);

  // Enabling again does not bring the first routine back: the count goes from 4 to 5 at the new
  // start and to 6 in the frame of the destroy, and would pass 6 if both ran.
  r->SetEnabled(true);
  r->StartRoutine(CountFrames(&frames));
  engine().Destroy(go);
  Frames(2);
  EXPECT_EQ(frames, 6);  // the frame of the destroy still resumed it once
  EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(BehaviourRoutinesTest, GameTimeWaitFollowsTimeScale) {
  platform::GameObject* go = engine().CreateGameObject("Timer");
  auto* r = go->AddComponent<testing_support::Recorder>();
  bool done = false;
  r->StartRoutine(WaitThenMark(1.f, &done));
  platform::Time::SetTimeScale(0.5f);
  Frames(60, 1.f / 60.f);  // one real second = half a game second
  EXPECT_FALSE(done);
  // 121 frames at half speed make 121/120, about 1.008 game seconds; the frame beyond 120 leaves
  // room for float rounding in the summed steps.
  Frames(61, 1.f / 60.f);
  EXPECT_TRUE(done);
  platform::Time::SetTimeScale(1.f);
}

TEST_F(BehaviourRoutinesTest, CannotStartOnInactiveBehaviour) {
  ExpectErrors();
  platform::GameObject* go = engine().CreateGameObject("Off");
  go->SetActive(false);
  auto* r = go->AddComponent<testing_support::Recorder>();
  int frames = 0;
  // A refused start gives back an empty handle and does not run the body even up to its first
  // wait.
  EXPECT_TRUE(r->StartRoutine(CountFrames(&frames)).Empty());
  EXPECT_EQ(frames, 0);
}

}  // namespace
