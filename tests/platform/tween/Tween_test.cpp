/*
 * Runs tweens on floats, vectors, colours and transforms through the frame loop or by hand, then
 * checks the value they wrote, the handle that started them and the manager's count of active
 * tweens. A tween is built by a factory call, configured by chained setters on the returned
 * handle, and moves only once frames or a manual update step it. Tables of cases cover clocks,
 * loop types and kills, while single tests cover delays, callbacks, dying targets and engine
 * shutdown. The time scale is global, so the fixture puts it back after each test.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "support/Recorder.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

constexpr float kFrame = 0.1f;  // exact-ish steps keep the expectations readable

class TweenTest : public testing_support::SceneTest {
 protected:
  // Time scale outlives the engine of a single test. Restoring it here rather than at the end of a
  // test body also covers a body that an ASSERT leaves early.
  ~TweenTest() override { Time::SetTimeScale(1.f); }

  // A float tween on `value` from its current value to `end`, linear.
  Tween FloatTo(float& value, float end, float duration) {
    // Both lambdas hold a reference to the caller's float, so it has to outlive the tween's last
    // step. Linear easing makes the expected value plain arithmetic: after 0.3 s of a one-second
    // tween from 0 to 1 it is 0.3.
    return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
  TweenManager& manager() { return engine().Service<TweenManager>(); }
};

TEST_F(TweenTest, LinearLocalMoveRunsInTheFrameLoopAndCompletesOnce) {
  GameObject* go = engine().CreateGameObject("box");
  int completions = 0;
  Tween t = Tween::LocalMove(go->transform(), Vec3(10.f, 0.f, 0.f), 1.f).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
  });
  Frames(5, kFrame);
  EXPECT_NEAR(go->transform()->localPosition().x, 5.f, 1e-4f);
  EXPECT_TRUE(t.IsActive());
  // Eleven frames in total for a ten-frame tween: the spare one keeps rounding in the summed 0.1
  // steps from deciding whether the end is reached. The end position is then compared exactly, as
  // the last step must land on it.
  Frames(6, kFrame);
  EXPECT_EQ(go->transform()->localPosition(), Vec3(10.f, 0.f, 0.f));
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, RotationsTakeShortestPathOrTurnBeyond360) {
  GameObject* a = engine().CreateGameObject("a");
  GameObject* b = engine().CreateGameObject("b");
  Tween::LocalRotate(a->transform(), Vec3(0.f, 90.f, 0.f), 1.f).SetEase(Ease::Linear);
  // 720 degrees is the same orientation as the start, so a shortest-path turn would not move b at
  // all. This mode has to follow the angle itself.
  Tween::LocalRotate(b->transform(), Vec3(0.f, 720.f, 0.f), 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(5, kFrame);
  EXPECT_NEAR(a->transform()->localEulerAngles().y, 45.f, 1e-2f);
  EXPECT_NEAR(b->transform()->localEulerAngles().y, 0.f, 1e-2f);  // 360: one full turn so far
  // The 0 read at half time could also come from an object that never turned; this extra frame
  // rules that out.
  Frames(1, kFrame);
  EXPECT_NEAR(b->transform()->localEulerAngles().y, 72.f, 1e-2f);  // 432 wraps to 72
}

// One row of the clock table: `moves` tells whether a one-second tween from 0 to 1 must stand at
// 0.5 after five frames of 0.1 s, or still at exactly 0.
struct ModeCase {
  UpdateMode mode;
  float timeScale;
  bool moves;
};

class TweenModeTest : public TweenTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TweenModeTest, LoopAdvancesByItsClock) {
  const ModeCase c = GetParam();
  Time::SetTimeScale(c.timeScale);
  float value = 0.f;
  FloatTo(value, 1.f, 1.f).SetUpdate(c.mode);
  Frames(5, kFrame);
  if (c.moves)
    EXPECT_NEAR(value, 0.5f, 1e-4f);
  else
    EXPECT_EQ(value, 0.f);
}

// A zero time scale freezes the normal, late and fixed loops but not the unscaled one. The manual
// row uses scale 1 to show that frames leave it alone even while time runs.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenModeTest,
    ::testing::Values(ModeCase{UpdateMode::Normal, 0.f, false}, ModeCase{UpdateMode::Unscaled, 0.f, true},
                      ModeCase{UpdateMode::Late, 0.f, false}, ModeCase{UpdateMode::Fixed, 0.f, false},
                      ModeCase{UpdateMode::Normal, 1.f, true}, ModeCase{UpdateMode::Late, 1.f, true},
                      ModeCase{UpdateMode::Fixed, 1.f, true}, ModeCase{UpdateMode::Manual, 1.f, false}));

TEST_F(TweenTest, NormalTweenFollowsTheTimeScaleAndUnscaledLateIgnoresIt) {
  Time::SetTimeScale(0.5f);
  float normal = 0.f, late = 0.f;
  FloatTo(normal, 1.f, 1.f);
  // The flag detaches the late loop from the time scale. Four frames are 0.4 s of real time, so
  // this tween reaches 0.4 while the scaled one gets 0.4 * 0.5 = 0.2.
  FloatTo(late, 1.f, 1.f).SetUpdate(UpdateMode::Late, true);
  Frames(4, kFrame);
  EXPECT_NEAR(normal, 0.2f, 1e-4f);
  EXPECT_NEAR(late, 0.4f, 1e-4f);
}

TEST_F(TweenTest, ManualTweensMoveOnlyWhenUpdatedByHand) {
  float value = 0.f;
  Tween t = FloatTo(value, 2.f, 1.f).SetUpdate(UpdateMode::Manual);
  Frames(10, kFrame);
  EXPECT_EQ(value, 0.f);
  manager().ManualUpdate(0.25f);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  // Total time is now 1.25 s for a one-second tween. The excess must be cut off, leaving exactly 2
  // instead of 2.5, and the tween ends.
  manager().ManualUpdate(1.f);
  EXPECT_EQ(value, 2.f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheTweenAndTheStartIsReadWhenItEnds) {
  float value = 0.f;
  FloatTo(value, 10.f, 1.f).SetDelay(0.5f);
  Frames(3, kFrame);
  EXPECT_EQ(value, 0.f);
  value = 4.f;  // changed during the delay: the tween starts from here
  Frames(2, kFrame);
  EXPECT_NEAR(value, 4.f, 1e-4f);
  // Half of the way from 4 to 10 is 7. Had the start been read when the tween was created, the
  // value would be 5 here.
  Frames(5, kFrame);
  EXPECT_NEAR(value, 7.f, 1e-4f);
}

// One row of the loop table. Negative `loops` means endless; a finite count holds the value of its
// last loop once the time is past the end.
struct LoopCase {
  LoopType type;
  int loops;
  float at;        // seconds
  float expected;  // value at that time (duration 1, 0 → 1, linear)
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueAtTime) {
  const LoopCase c = GetParam();
  float value = 0.f;
  FloatTo(value, 1.f, 1.f).SetLoops(c.loops, c.type).SetUpdate(UpdateMode::Manual);
  // The whole time goes in as one step, so a single update may have to cross many loops. For the
  // endless yoyo at 7.25, seven loops are done and the eighth runs backwards: 1 - 0.25 = 0.75.
  manager().ManualUpdate(c.at);
  EXPECT_NEAR(value, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenLoopTest,
                         ::testing::Values(LoopCase{LoopType::Yoyo, 2, 0.25f, 0.25f},
                                           LoopCase{LoopType::Yoyo, 2, 1.25f, 0.75f},  // on the way back
                                           LoopCase{LoopType::Yoyo, 2, 5.f, 0.f},      // ends where it began
                                           LoopCase{LoopType::Yoyo, 3, 5.f, 1.f},
                                           LoopCase{LoopType::Yoyo, -1, 7.25f, 0.75f},
                                           LoopCase{LoopType::Restart, 2, 1.25f, 0.25f},
                                           LoopCase{LoopType::Restart, 2, 5.f, 1.f},
                                           LoopCase{LoopType::Restart, -1, 1000.5f, 0.5f}));

TEST_F(TweenTest, YoyoLoopsCompleteOnceAfterTheLastLoop) {
  float value = 0.f;
  int completions = 0;
  FloatTo(value, 1.f, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  // 0.8 s is one loop of 0.5 s plus 0.3 s of the way back, so progress is 1 - 0.6 = 0.4. The turn
  // at 0.5 s must not count as a completion.
  Frames(8, kFrame);
  EXPECT_NEAR(value, 0.4f, 1e-4f);
  EXPECT_EQ(completions, 0);
  Frames(3, kFrame);
  EXPECT_EQ(value, 0.f);
  EXPECT_EQ(completions, 1);
}

// What a kill after 0.3 s leaves behind: without `complete` the value stays where it was and
// OnComplete is not run, with it the value jumps to the end and OnComplete runs once.
struct KillCase {
  bool complete;
  float expectedValue;
  int expectedCompletions;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillStopsTheTween) {
  const KillCase c = GetParam();
  float value = 0.f;
  int completions = 0;
  Tween t = FloatTo(value, 1.f, 1.f).OnComplete([&] { ++completions; });
  Frames(3, kFrame);
  t.Kill(c.complete);
  EXPECT_FALSE(t.IsActive());
  // Twenty frames go well past the tween's natural end, so a late write or a second completion
  // would show up below.
  Frames(20, kFrame);
  EXPECT_NEAR(value, c.expectedValue, 1e-4f);
  EXPECT_EQ(completions, c.expectedCompletions);
  EXPECT_EQ(manager().ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenKillTest, ::testing::Values(KillCase{false, 0.3f, 0}, KillCase{true, 1.f, 1}));

TEST_F(TweenTest, CompletingADelayedTweenReadsItsStartFirst) {
  float value = 3.f;
  int completions = 0;
  Tween t = FloatTo(value, 1.f, 1.f).SetDelay(5.f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
  // The delay is still running, so no step has read the start yet. Complete must read the 3 first,
  // because the end of the second yoyo loop is worked out from it.
  t.Complete();
  EXPECT_EQ(value, 3.f);  // two yoyo loops end at the start
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TargetDestroyedMidTweenEndsQuietly) {
  GameObject* go = engine().CreateGameObject("box");
  auto* rec = go->AddComponent<testing_support::Recorder>();
  int callbacks = 0;
  float alpha = 1.f;
  // One tween hangs on the transform and the other on a component of the same object; destroying
  // the object has to end both. They share one counter, though only the fade counts its updates.
  Tween move = Tween::Move(go->transform(), Vec3(5.f), 1.f).OnComplete([&] { ++callbacks; });
  Tween fade = Tween::Fade(
                   rec, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.f, 1.f)
                   .OnUpdate([&] { ++callbacks; });
  Frames(2, kFrame);
  const int before = callbacks;
  engine().Destroy(go);
  Frames(1, kFrame);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  // Taken after the frame that carried out the destruction, since the fade may still take its step
  // in that frame.
  const float alphaAtDeath = alpha;
  Frames(20, kFrame);
  EXPECT_LE(callbacks, before + 1);  // at most the update of the frame it was destroyed in
  EXPECT_EQ(alpha, alphaAtDeath);
  EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillFromInsideItsOwnCallbacksIsOnlyMarked) {
  float a = 0.f, b = 0.f;
  int completions = 0, updates = 0;
  // Declared before the assignment because the callback captures the handle by reference, and the
  // handle to kill exists only once the whole chain has returned.
  Tween self;
  // Kills itself from OnComplete (already ending) ...
  self = FloatTo(a, 1.f, 0.2f).OnComplete([&] {
    ++completions;
    // The tween is already ending, so neither call may run OnComplete again; a nested completion
    // would raise the count above 1.
    self.Kill();
    self.Complete();
  });
  // ... and from OnUpdate on its second step: it never completes.
  Tween other;
  other = FloatTo(b, 1.f, 1.f)
              .OnUpdate([&] {
                if (++updates == 2) {
                  // The handle must read as inactive at once, even though the tween is still in
                  // the middle of its own step.
                  other.Kill();
                  EXPECT_FALSE(other.IsActive());
                }
              })
              .OnComplete([&] { ++completions; });
  Frames(15, kFrame);
  // The single completion belongs to the first tween. The second stopped after two steps, at 0.2,
  // and its OnComplete never ran.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(updates, 2);
  EXPECT_NEAR(b, 0.2f, 1e-4f);
  EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartNewTweensAndKillOthers) {
  float a = 0.f, b = 0.f, c = 0.f;
  Tween victim = FloatTo(c, 1.f, 1.f);
  FloatTo(a, 1.f, 0.1f).OnComplete([&] {
    victim.Kill();
    // The new tweens all write the same float with the same end and duration, so their order does
    // not matter to the result.
    for (int i = 0; i < 300; ++i) FloatTo(b, 1.f, 0.5f);  // grows the pool while it is walked
  });
  Frames(1, kFrame);
  EXPECT_FALSE(victim.IsActive());
  // The victim and the finished tween are already out of the count after this frame, which leaves
  // just the 300 started by the callback.
  EXPECT_EQ(manager().ActiveCount(), 300u);
  Frames(6, kFrame);
  EXPECT_EQ(b, 1.f);
  EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAllByTargetMatchesTheObjectAndItsComponents) {
  GameObject* go = engine().CreateGameObject("box");
  GameObject* bystander = engine().CreateGameObject("other");
  auto* rec = go->AddComponent<testing_support::Recorder>();
  float alpha = 1.f;
  int completions = 0;
  Tween::Scale(go->transform(), 2.f, 1.f).OnComplete([&] { ++completions; });
  Tween::Fade(
      rec, [&] { return alpha; }, [&](float v) { alpha = v; }, 0.f, 1.f);
  Tween keep = Tween::Move(bystander->transform(), Vec3(1.f), 1.f);
  // The component matches only its own fade. It has to go first: killing by object would take the
  // scale along with it, and the two cases could not be told apart.
  EXPECT_EQ(Tween::KillAll(rec), 1);
  EXPECT_EQ(manager().CountOn(go), 1);
  // Given the object, the match reaches the tween on its transform. Completing it writes the final
  // scale and runs OnComplete.
  EXPECT_EQ(Tween::KillAll(go, true), 1);
  EXPECT_EQ(go->transform()->localScale(), Vec3(2.f));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(keep.IsActive());
}

TEST_F(TweenTest, ThrowingCompletionIsLoggedAndTheLoopGoesOn) {
  ExpectErrors();
  GameObject* go = engine().CreateGameObject("box");
  float value = 0.f;
  Tween::Scale(go->transform(), 2.f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  // Still has steps to run when the other tween throws in the first frame, so reaching 1 shows
  // that the exception did not stop the loop.
  FloatTo(value, 1.f, 0.2f);
  Frames(3, kFrame);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "tween OnComplete on"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTest, ColourAndVectorValueTweens) {
  Color colour = Color::Black;
  Vec2 v2(0.f);
  Vec3 v3(0.f);
  // A null target ties the tween to no object. Red rises from 0 to 1 while alpha falls from 1 to
  // 0, so both pass 0.5 at half time.
  Tween::ToColor(
      nullptr, [&] { return colour; }, [&](Color c) { colour = c; }, Color::White.WithAlpha(0.f), 1.f)
      .SetEase(Ease::Linear);
  Tween::To([&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2(2.f, 4.f), 1.f).SetEase(Ease::Linear);
  Tween::To([&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3(-2.f), 1.f).SetEase(Ease::Linear);
  Frames(5, kFrame);
  EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
  EXPECT_NEAR(v2.y, 2.f, 1e-4f);
  EXPECT_NEAR(v3.z, -1.f, 1e-4f);
}

TEST_F(TweenTest, HandlesFromAnEndedEngineAreInert) {
  float value = 0.f;
  Tween t = FloatTo(value, 1.f, 1.f);
  ShutDown();
  EXPECT_FALSE(t.IsActive());
  // A completing kill would write 1 if the handle still reached the tween; the value stays 0
  // because no frame ran before the shutdown either.
  t.Kill(true);
  EXPECT_EQ(value, 0.f);
}

}  // namespace

// A float tweened in place keeps step with the same tween through a getter and setter, frame by
// frame, whatever its ease, loops, delay and loop; and stops with the float's owner.
TEST_F(TweenTest, AFloatTweenedInPlaceMatchesTheSameTweenThroughCallbacks) {
  struct Case {
    const char* what;
    Ease ease;
    int loops;
    LoopType loopType;
    float delay;
    UpdateMode mode;
  };
  const Case cases[] = {
      {"linear once", Ease::Linear, 1, LoopType::Restart, 0.f, UpdateMode::Normal},
      {"out quad, three restarts", Ease::OutQuad, 3, LoopType::Restart, 0.f, UpdateMode::Normal},
      {"in-out quad, four yoyos, delayed", Ease::InOutQuad, 4, LoopType::Yoyo, 0.25f, UpdateMode::Late},
      {"out cubic, endless yoyo", Ease::OutCubic, -1, LoopType::Yoyo, 0.f, UpdateMode::Fixed},
      {"out elastic, endless restarts", Ease::OutElastic, -1, LoopType::Restart, 0.1f, UpdateMode::Normal},
      {"the default ease, twice", Ease::Unset, 2, LoopType::Yoyo, 0.f, UpdateMode::Unscaled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float inPlace = 2.f, throughCallbacks = 2.f;
    int completions[2] = {0, 0};
    // Gives both tweens identical settings, so a difference between them can only come from how
    // the float is read and written.
    const auto configure = [&](Tween t, int& completed) {
      return t.SetEase(c.ease).SetLoops(c.loops, c.loopType).SetDelay(c.delay).SetUpdate(c.mode).OnComplete([&] {
        ++completed;
      });
    };
    Tween a = configure(Tween::To(&inPlace, -3.f, 0.7f), completions[0]);
    Tween b = configure(Tween::To([&] { return throughCallbacks; }, [&](float v) { throughCallbacks = v; }, -3.f, 0.7f),
                        completions[1]);
    // 200 frames are about 3.3 s, enough for the longest finite case: four loops of 0.7 s plus the
    // 0.25 s delay make 3.05 s.
    for (int frame = 0; frame < 200; ++frame) {
      Frames(1, 1.f / 60.f);
      ASSERT_NEAR(inPlace, throughCallbacks, 1e-5f) << "frame " << frame;
      ASSERT_EQ(a.IsActive(), b.IsActive()) << "frame " << frame;
      // About 1.68 s have passed by now, well over one loop of 0.7 s. Cutting the endless cases to
      // one loop lets them complete before the frames run out, as the checks below need.
      if (frame == 100 && c.loops < 0) {
        // Changed on the way: the next step works the loop out again.
        a.SetLoops(1, LoopType::Restart);
        b.SetLoops(1, LoopType::Restart);
      }
    }
    // Checking one handle is enough, since the loop compared the two after each frame.
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(inPlace, throughCallbacks);
    EXPECT_EQ(completions[0], 1);
    EXPECT_EQ(completions[1], 1);
  }
}

TEST_F(TweenTest, AFloatTweenedInPlaceEndsWithItsTargetAndRunsItsOnUpdate) {
  GameObject* owner = engine().CreateGameObject("owner");
  float value = 0.f;
  int updates = 0;
  // A bare float pointer belongs to no object, so the target is what ties the tween's life to the
  // owner.
  Tween t = Tween::To(&value, 1.f, 1.f).SetEase(Ease::Linear).SetTarget(owner);
  Frames(3, kFrame);
  EXPECT_NEAR(value, 0.3f, 1e-5f);
  // Added on the way, after three steps, so only the two frames that follow are counted.
  t.OnUpdate([&] { ++updates; });
  Frames(2, kFrame);
  EXPECT_EQ(updates, 2);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  engine().Destroy(owner);  // at the end of the next frame, after its tween step
  Frames(3, kFrame);
  EXPECT_FALSE(t.IsActive());
  // One more step ran before the destruction, from 0.5 to 0.6; the other two frames wrote nothing.
  EXPECT_NEAR(value, 0.6f, 1e-5f);
  // A null float gives an inactive handle instead of a tween that would write through it.
  EXPECT_FALSE(Tween::To(nullptr, 1.f, 1.f).IsActive());
}
