/*
 * Pins down the frame and phase in which each kind of wait lets a routine continue. The tests
 * drive the fixture's Frame(), which runs onUpdate, then ResumeFrame, then ResumeEndOfFrame, and
 * compare marks of the form "what frame phase", so "b 2 end" means resumed by the end-of-frame
 * pass of frame 2. Time and the scheduler move only when a test steps them, which makes the
 * expected frame numbers exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RoutineFixture.h"

namespace platform::testing {
namespace {

using Trace = std::vector<std::string>;

Routine MarkAtEndOfFrame(RoutineTest* t, std::string name) {
  co_await EndOfFrame{};
  t->Mark(name);
}

// Its predicate is true from the start, so any delay before "until" comes from the wait itself.
Routine UntilThenEnd(RoutineTest* t) {
  co_await WaitUntil{[] { return true; }};
  t->Mark("until");
  co_await EndOfFrame{};
  t->Mark("until end");
  t->scheduler.Start(&t->owner, MarkAtEndOfFrame(t, "late"));  // started at the end of a frame
}

TEST_F(RoutineTest, StartRunsTheBodyUpToItsFirstWaitThenOncePerFrame) {
  // Starting from the update hook puts the first wait ahead of ResumeFrame in the same frame,
  // where a careless scheduler would step it twice.
  onUpdate = [&] {
    if (Time::frameCount() == 1) scheduler.Start(&owner, Steps("a", 2));
  };
  Frame();
  EXPECT_EQ(Take(), (Trace{"a 1 update"}));  // not resumed again in the frame it waited
  Frame();
  EXPECT_EQ(Take(), (Trace{"a 2 frame"}));
  // Resuming twice in one frame does not step a NextFrame wait twice.
  Time::BeginFrame(0.1f);
  // Called by hand instead of through Frame(), so the phase in the mark stays "idle".
  scheduler.ResumeFrame();
  scheduler.ResumeFrame();
  EXPECT_EQ(Take(), (Trace{"a end 3 idle"}));
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, WaitSecondsEndsOnTheFirstFrameThatReachesTheDeadline) {
  struct Case {
    float dt;
    float seconds;
    int frame;  // the frame the routine continues in
  };
  // With steps of 0.25 a wait of 0.3 is unmet at 0.25 and met at 0.5, so it ends in frame 2. Zero,
  // negative and NaN waits all end in the next frame.
  const Case cases[] = {
      {0.1f, 0.5f, 5},  {0.1f, 0.3f, 3},  // 3 x 0.1f sums a hair short of 0.3f
      {0.25f, 0.3f, 2}, {1.f / 60.f, 1.f, 60}, {0.1f, 0.f, 1}, {0.1f, -1.f, 1}, {0.1f, std::nanf(""), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Restarts the frame count so each case can name its frame counted from 1.
    Time::Reset();
    int resumedAt = -1;
    auto wait = [](float s, int* at) -> Routine {
      co_await WaitSeconds{s};
      *at = Time::frameCount();
    };
    scheduler.Start(&owner, wait(c.seconds, &resumedAt));
    // The cap ends the loop if the wait never finishes; resumedAt then stays -1 and the check
    // fails.
    for (int i = 0; i < 200 && resumedAt < 0; ++i) Frame(c.dt);
    EXPECT_EQ(resumedAt, c.frame);
  }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealtimeWaits) {
  Time::SetTimeScale(0.f);
  auto wait = [this](bool realtime, std::string name) -> Routine {
    if (realtime)
      co_await WaitRealtime{0.5f};
    else
      co_await WaitSeconds{0.5f};
    Mark(name);
  };
  scheduler.Start(&owner, wait(true, "realtime"));
  scheduler.Start(&owner, wait(false, "game"));
  // Twenty frames are 2 s of real time, but no game time passes at scale 0. The realtime wait of
  // 0.5 s ends in frame 5.
  Frames(20);
  EXPECT_EQ(Take(), (Trace{"realtime 5 frame"}));

  // At scale 2 each frame adds 0.2 s of game time: 0.4 after frame 22 falls short of 0.5, and 0.6
  // in frame 23 reaches it.
  Time::SetTimeScale(2.f);
  Frames(3);
  EXPECT_EQ(Take(), (Trace{"game 23 frame"}));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderingOfTheSameFrame) {
  auto ends = [this]() -> Routine {
    co_await NextFrame{};
    Mark("a");
    co_await EndOfFrame{};
    Mark("b");
    co_await EndOfFrame{};  // awaited at the end of a frame: the next frame's end
    Mark("c");
    co_await NextFrame{};
    Mark("d");
  };
  onUpdate = [&] {
    if (Time::frameCount() == 1) {
      scheduler.Start(&owner, ends());
      scheduler.Start(&owner, MarkAtEndOfFrame(this, "from update"));
    }
  };
  Frames(3);
  // Both routines start in frame 1, but only the EndOfFrame wait can finish within that frame; the
  // NextFrame wait holds "a" back until frame 2.
  EXPECT_EQ(Take(), (Trace{"from update 1 end", "a 2 frame", "b 2 end", "c 3 end"}));
  Frame();
  EXPECT_EQ(Take(), (Trace{"d 4 frame"}));
}

TEST_F(RoutineTest, WaitUntilAsksOncePerFrameFromTheNextFrame) {
  bool open = false;
  int asked = 0;
  // The routine reads its captures from this closure, so it is a named local that stays alive
  // while the routines wait.
  auto gate = [&](std::string name) -> Routine {
    co_await WaitUntil{[&] {
      ++asked;
      return open;
    }};
    Mark(name);
    co_await WaitWhile{[&] { return open; }};
    Mark(name + " closed");
  };
  scheduler.Start(&owner, gate("gate"));
  // Beginning the wait does not ask the predicate.
  EXPECT_EQ(asked, 0);
  Frames(3);
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(trace.empty());

  open = true;
  Frame();
  EXPECT_EQ(Take(), (Trace{"gate 4 frame"}));
  Frames(2);
  EXPECT_TRUE(trace.empty());
  open = false;
  Frame();
  EXPECT_EQ(Take(), (Trace{"gate closed 7 frame"}));
  // Three refusals and the one acceptance in frame 4; the WaitWhile predicate does not count
  // itself.
  EXPECT_EQ(asked, 4);

  // Already true when awaited: still continues in the next frame, not at once.
  scheduler.Start(&owner, gate("open"));
  open = true;
  EXPECT_TRUE(trace.empty());
  Frame();
  EXPECT_EQ(Take(), (Trace{"open 8 frame"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsNestedAndTheOuterContinuesWhenItEnds) {
  auto inner = [this](std::string name, int frames) -> Routine {
    Mark(name + " in");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    Mark(name + " out");
  };
  auto middle = [this, inner]() -> Routine {
    Routine kept = inner("kept", 1);  // awaiting a named routine works as well
    co_await kept;
    co_await WaitSeconds{0.2f};
    Mark("middle out");
  };
  auto outer = [this, inner, middle]() -> Routine {
    Mark("outer");
    co_await inner("i", 2);
    Mark("outer after i");
    co_await inner("j", 0);  // ends without waiting: the outer goes straight on
    Mark("outer after j");
    co_await middle();
    Mark("outer end");
  };
  scheduler.Start(&owner, outer());
  EXPECT_EQ(Take(), (Trace{"outer 0 idle", "i in 0 idle"}));
  // A routine and the one it awaits count as one.
  EXPECT_EQ(scheduler.Count(), 1u);
  Frames(2);
  // One resume in frame 2 carries the outer from the end of "i" through all of "j" and into
  // "kept", stopping only at the next real wait.
  EXPECT_EQ(Take(), (Trace{"i out 2 frame", "outer after i 2 frame", "j in 2 frame", "j out 2 frame",
                           "outer after j 2 frame", "kept in 2 frame"}));
  Frame();
  EXPECT_EQ(Take(), (Trace{"kept out 3 frame"}));
  // The 0.2 s wait begins in frame 3, so at 0.1 s per frame it ends in frame 5, and the outer
  // finishes in the same step.
  Frames(2);
  EXPECT_EQ(Take(), (Trace{"middle out 5 frame", "outer end 5 frame"}));
  EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineTest, RoutineStartedDuringAStepRunsAtOnceButNotAgainInThatPass) {
  auto spawner = [this]() -> Routine {
    co_await NextFrame{};
    Mark("spawner");
    scheduler.Start(&owner, Steps("spawned", 2));
    scheduler.Start(&owner, UntilThenEnd(this));
    Mark("spawner after");
  };
  scheduler.Start(&owner, spawner());
  Frame();
  // "spawned" lies between the spawner's own marks because Start runs the new body before
  // returning.
  EXPECT_EQ(Take(), (Trace{"spawner 1 frame", "spawned 1 frame", "spawner after 1 frame"}));
  Frame();
  EXPECT_EQ(Take(), (Trace{"spawned 2 frame", "until 2 frame", "until end 2 end"}));
  Frame();
  // "late" was started during the end-of-frame pass of frame 2, so it waits for the end of frame
  // 3.
  EXPECT_EQ(Take(), (Trace{"spawned end 3 frame", "late 3 end"}));
  EXPECT_EQ(scheduler.Count(), 0u);
}

}  // namespace
}  // namespace platform::testing
