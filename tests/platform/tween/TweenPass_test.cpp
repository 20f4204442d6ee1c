// What the pass over a loop's tweens must keep while tweens come and go around it: handles,
// order, kills and starts from callbacks, moves between loops, and the turns of its quick step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

constexpr float kFrame = 0.1f;

// Progress of a tween of `duration` with three yoyo loops (or one loop) `time` seconds in.
float YoyoProgress(float time, float duration, bool yoyo) {
  const int loops = yoyo ? 3 : 1;
  const float t = time / duration;
  if (t >= static_cast<float>(loops)) return 1.f;  // an odd number of loops ends at the far end
  const float whole = std::floor(t), part = t - whole;
  return static_cast<int>(whole) % 2 == 1 ? 1.f - part : part;
}

class TweenPassTest : public testing_support::SceneTest {
 protected:
  TweenManager& manager() { return engine().Service<TweenManager>(); }
  Tween Linear(float& value, float end, float duration) {
    return Tween::To(&value, end, duration).SetEase(Ease::Linear);
  }
};

TEST_F(TweenPassTest, AHandleOfARemovedTweenStaysInertWhenItsSlotIsReused) {
  const char* ways[] = {"killed", "completed", "run to its end"};
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(ways[way]);
    float old = 0.f, fresh = 0.f;
    int completions = 0;
    Tween gone = Linear(old, 1.f, 0.2f).OnComplete([&] { ++completions; });
    if (way == 0) gone.Kill();
    if (way == 1) gone.Complete();
    if (way == 2) Frames(3, kFrame);
    ASSERT_EQ(manager().ActiveCount(), 0u);
    Tween next = Linear(fresh, 1.f, 1.f);  // takes the freed slot
    gone.SetEase(Ease::InQuad).SetLoops(-1).SetDelay(5.f).SetUpdate(UpdateMode::Manual).OnComplete([&] {
      completions += 100;
    });
    gone.Kill(true);
    EXPECT_FALSE(gone.IsActive());
    EXPECT_EQ(gone.Elapsed(), 0.f);
    EXPECT_TRUE(next.IsActive());
    Frames(5, kFrame);
    EXPECT_NEAR(fresh, 0.5f, 1e-5f);
    Frames(6, kFrame);
    EXPECT_EQ(fresh, 1.f);
    EXPECT_FALSE(next.IsActive());
    EXPECT_EQ(completions, way == 0 ? 0 : 1);
  }
}

// A tween's completion kills one made before it (already stepped in this pass), a transform
// tween and a float made after it (not yet stepped), and completes another; the one after them
// keeps its pace and its handle.
TEST_F(TweenPassTest, TweensKilledFromAnotherTweensCallbackDuringThePass) {
  GameObject* box = engine().CreateGameObject("box");
  float before = 0.f, killer = 0.f, after = 0.f, completed = 0.f, bystander = 0.f;
  int completions = 0;
  Tween earlier = Linear(before, 1.f, 1.f).OnComplete([&] { completions += 100; });
  Tween moved, later, finished;
  Linear(killer, 1.f, 0.05f).OnComplete([&] {
    earlier.Kill();
    moved.Kill();
    later.Kill();
    finished.Complete();
  });
  moved = Tween::LocalMove(box->transform(), Vec3(10.f, 0.f, 0.f), 1.f).SetEase(Ease::Linear);
  later = Linear(after, 1.f, 1.f).OnComplete([&] { completions += 100; });
  finished = Linear(completed, 1.f, 1.f).OnComplete([&] { ++completions; });
  Tween kept = Linear(bystander, 1.f, 1.f);
  Frames(1, kFrame);
  EXPECT_NEAR(before, 0.1f, 1e-6f);
  EXPECT_EQ(box->transform()->localPosition().x, 0.f);
  EXPECT_EQ(after, 0.f);
  EXPECT_EQ(completed, 1.f);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(bystander, 0.1f, 1e-6f);
  for (const Tween* t : {&earlier, &moved, &later, &finished}) EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(manager().ActiveCount(), 1u);
  Frames(4, kFrame);
  EXPECT_NEAR(before, 0.1f, 1e-6f);
  EXPECT_EQ(after, 0.f);
  EXPECT_NEAR(bystander, 0.5f, 1e-5f);
  kept.SetEase(Ease::InQuad);  // still the bystander's handle after the list was compacted
  Frames(1, kFrame);
  EXPECT_NEAR(bystander, 0.36f, 1e-5f);
  EXPECT_NEAR(kept.Elapsed(), 0.6f, 1e-5f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenPassTest, ATweenStartedFromACompletionCallbackRunsFromTheNextUpdate) {
  const UpdateMode modes[] = {UpdateMode::Normal, UpdateMode::Late, UpdateMode::Manual};
  for (UpdateMode mode : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    const auto step = [&] {
      if (mode == UpdateMode::Manual)
        manager().ManualUpdate(kFrame);
      else
        Frames(1, kFrame);
    };
    float first = 0.f, second = 0.f;
    Tween::To(&first, 1.f, 0.1f).SetUpdate(mode).OnComplete([&] { Linear(second, 1.f, 1.f).SetUpdate(mode); });
    step();
    EXPECT_EQ(first, 1.f);
    EXPECT_EQ(second, 0.f);
    EXPECT_EQ(manager().ActiveCount(), 1u);
    step();
    EXPECT_NEAR(second, 0.1f, 1e-6f);
    manager().Clear();
  }
}

// Of two tweens on one property the later one wins, also once tweens made before them are gone.
TEST_F(TweenPassTest, TheLaterTweenOnAPropertyStillWinsAfterRemovals) {
  Transform* t = engine().CreateGameObject("box")->transform();
  float a = 0.f, b = 0.f;
  Tween first = Linear(a, 1.f, 1.f);
  Tween second = Linear(b, 1.f, 1.f);
  Tween::Scale(t, 2.f, 1.f).SetEase(Ease::Linear);
  Tween::Scale(t, 4.f, 1.f).SetEase(Ease::Linear);  // starts from 1.1, where the first one put it
  first.Kill();
  Frames(1, kFrame);
  second.Kill();
  Frames(5, kFrame);
  EXPECT_NEAR(t->localScale().x, 1.1f + 2.9f * 0.6f, 1e-5f);
}

TEST_F(TweenPassTest, ARunningTweenMovesBetweenLoops) {
  float value = 0.f, other = 0.f;
  Tween t = Linear(value, 1.f, 1.f);
  Tween neighbour = Linear(other, 1.f, 1.f);
  Frames(2, kFrame);
  t.SetUpdate(UpdateMode::Manual);
  Frames(3, kFrame);
  EXPECT_NEAR(value, 0.2f, 1e-6f);
  manager().ManualUpdate(0.3f);
  EXPECT_NEAR(value, 0.5f, 1e-6f);
  t.SetUpdate(UpdateMode::Normal);
  Frames(1, kFrame);
  EXPECT_NEAR(value, 0.6f, 1e-6f);
  EXPECT_NEAR(t.Elapsed(), 0.6f, 1e-6f);
  EXPECT_NEAR(other, 0.6f, 1e-6f);
  neighbour.Kill();
  Frames(5, kFrame);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(other, 0.6f);
}

// The quick step turns by an angle and axis worked out once, four at a time where four alike
// follow each other (other kinds between them); frame by frame it must stay on the slerp of the same eased progress:
// the short way round, near-equal ends, overshooting eases, and a world rotation under a turned parent.
TEST_F(TweenPassTest, TurnsFollowTheSlerpOfTheirEasedProgress) {
  struct Case {
    const char* what;
    Vec3 start, end;
    Ease ease;
    bool world;
  };
  const Case cases[] = {
      {"quarter turn", Vec3(0.f), Vec3(0.f, 90.f, 0.f), Ease::OutQuad, false},
      {"200 degrees: the short way", Vec3(0.f), Vec3(0.f, 200.f, 0.f), Ease::Linear, false},
      {"almost half a turn", Vec3(10.f, 0.f, 0.f), Vec3(10.f, 179.9f, 0.f), Ease::InOutQuad, false},
      {"ends almost equal", Vec3(5.f, 5.f, 5.f), Vec3(5.f, 5.0001f, 5.f), Ease::Linear, false},
      {"three axes, overshooting", Vec3(30.f, -40.f, 10.f), Vec3(-60.f, 120.f, 75.f), Ease::OutBack, false},
      {"world under a turned parent", Vec3(0.f, 45.f, 0.f), Vec3(90.f, 0.f, 30.f), Ease::OutElastic, true},
  };
  GameObject* parent = engine().CreateGameObject("parent");
  parent->transform()->SetLocalRotation(QuatFromEuler(Vec3(20.f, 70.f, -15.f)));
  struct Turned {
    const Case* c;
    Transform* t;
    float duration;
    bool yoyo;
  };
  std::vector<Turned> turned;
  float floats[2] = {0.f, 0.f};
  for (const Case& c : cases) {
    for (int copy = 0; copy < 5; ++copy) {  // runs of one ease, with a loop that ends early among them
      Transform* t = engine().CreateGameObject("turned")->transform();
      t->SetParent(parent->transform(), false);
      const bool yoyo = copy == 3;
      const float duration = copy == 2 ? 0.5f : (yoyo ? 0.31f : 1.f);
      Tween tween;
      if (c.world) {
        t->SetRotation(QuatFromEuler(c.start));
        tween = Tween::RotateQuaternion(t, QuatFromEuler(c.end), duration).SetEase(c.ease);
      } else {
        t->SetLocalRotation(QuatFromEuler(c.start));
        tween = Tween::LocalRotateQuaternion(t, QuatFromEuler(c.end), duration).SetEase(c.ease);
      }
      if (yoyo) tween.SetLoops(3, LoopType::Yoyo);
      turned.push_back({&c, t, duration, yoyo});
    }
    // Other kinds between the runs: a float in place and one through callbacks (no transform).
    Tween::To(&floats[0], 1.f, 1.f);
    Tween::To([&] { return floats[1]; }, [&](float v) { floats[1] = v; }, 1.f, 1.f);
  }
  for (int frame = 1; frame < 60; ++frame) {
    Frames(1, 1.f / 60.f);
    for (const Turned& one : turned) {
      SCOPED_TRACE(one.c->what);
      const float progress = YoyoProgress(static_cast<float>(frame) / 60.f, one.duration, one.yoyo);
      const Quat expected =
          SlerpUnclamped(QuatFromEuler(one.c->start), QuatFromEuler(one.c->end), EaseEvaluate(one.c->ease, progress));
      ASSERT_LT(QuatAngle(one.c->world ? one.t->rotation() : one.t->localRotation(), expected), 2e-3f)
          << "frame " << frame;
    }
  }
}

// Floats tweened in place are stepped four at a time where four alike follow each other; mixed
// eases, directions, loops ending, delays, targets and clocks among them must keep every one in
// step with the same tween through a getter and setter.
TEST_F(TweenPassTest, FloatsSteppedSideBySideMatchTheSameTweensThroughCallbacks) {
  GameObject* owner = engine().CreateGameObject("owner");
  const Ease eases[] = {Ease::OutQuad, Ease::OutQuad, Ease::InOutQuad, Ease::Unset, Ease::OutBounce, Ease::InCubic};
  constexpr int kCount = 48;
  std::vector<float> inPlace(kCount, 1.f), throughCallbacks(kCount, 1.f);
  std::vector<Tween> a, b;
  const auto configure = [&](Tween t, int i) {
    t.SetEase(eases[(i / 5) % 6]).SetLoops(i % 7 == 3 ? 3 : -1, i % 3 == 0 ? LoopType::Restart : LoopType::Yoyo);
    if (i % 11 == 5) t.SetDelay(0.2f);
    if (i % 13 == 7) t.SetTarget(owner);
    if (i % 17 == 9) t.SetUpdate(UpdateMode::Normal, true);
    return t;
  };
  for (int i = 0; i < kCount; ++i)
    a.push_back(configure(Tween::To(&inPlace[i], -2.f, 0.3f + 0.01f * static_cast<float>(i % 9)), i));
  for (int i = 0; i < kCount; ++i) {
    float* v = &throughCallbacks[i];
    b.push_back(configure(
        Tween::To([v] { return *v; }, [v](float x) { *v = x; }, -2.f, 0.3f + 0.01f * static_cast<float>(i % 9)), i));
  }
  Time::SetTimeScale(0.5f);
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1, 1.f / 60.f);
    for (int i = 0; i < kCount; ++i) {
      ASSERT_NEAR(inPlace[i], throughCallbacks[i], 1e-5f) << "tween " << i << ", frame " << frame;
      ASSERT_EQ(a[i].IsActive(), b[i].IsActive()) << "tween " << i << ", frame " << frame;
    }
    if (frame == 60) engine().Destroy(owner);
  }
  Time::SetTimeScale(1.f);
}

// Local moves and scales are stepped four at a time too: runs of them, with other kinds between,
// tweens ending or turning back among them and one whose object dies, keep to their eased paths.
TEST_F(TweenPassTest, MovesAndScalesSteppedSideBySideKeepToTheirPaths) {
  struct Moved {
    Transform* t;
    bool scale;
    Ease ease;
    float duration;
    bool yoyo;
  };
  std::vector<Moved> moved;
  float other = 0.f;
  GameObject* doomed = nullptr;
  for (int i = 0; i < 22; ++i) {
    GameObject* go = engine().CreateGameObject("moved");
    const bool scale = i >= 11;
    const Ease ease = i % 11 < 6 ? Ease::OutQuad : Ease::InOutQuad;
    const bool yoyo = i % 5 == 3;
    const float duration = i % 5 == 2 ? 0.4f : (yoyo ? 0.31f : 1.f);
    go->transform()->SetLocalPosition(Vec3(1.f, 2.f, 3.f));
    Tween tween = scale ? Tween::Scale(go->transform(), Vec3(3.f, 0.5f, 2.f), duration).SetEase(ease)
                        : Tween::LocalMove(go->transform(), Vec3(-4.f, 6.f, 0.5f), duration).SetEase(ease);
    if (yoyo) tween.SetLoops(3, LoopType::Yoyo);
    if (i == 8) doomed = go;
    if (i == 16) Tween::To(&other, 1.f, 1.f);
    if (i != 8) moved.push_back({go->transform(), scale, ease, duration, yoyo});
  }
  for (int frame = 1; frame <= 62; ++frame) {
    Frames(1, 1.f / 60.f);
    if (frame == 10) engine().Destroy(doomed);
    for (const Moved& m : moved) {
      const float e = EaseEvaluate(m.ease, YoyoProgress(static_cast<float>(frame) / 60.f, m.duration, m.yoyo));
      const Vec3 expected = m.scale ? Vec3(1.f) + (Vec3(3.f, 0.5f, 2.f) - Vec3(1.f)) * e
                                    : Vec3(1.f, 2.f, 3.f) + (Vec3(-4.f, 6.f, 0.5f) - Vec3(1.f, 2.f, 3.f)) * e;
      const Vec3 actual = m.scale ? m.t->localScale() : m.t->localPosition();
      ASSERT_NEAR(glm::distance(actual, expected), 0.f, 1e-5f) << "frame " << frame;
    }
  }
  EXPECT_EQ(manager().ActiveCount(), 0u);
}

// A transform tween tied to another object ends with either, and never writes a dead transform.
TEST_F(TweenPassTest, ATransformTweenTiedToAnotherObjectEndsWithEither) {
  for (bool killTheTransform : {true, false}) {
    SCOPED_TRACE(killTheTransform ? "the transform dies" : "the target dies");
    GameObject* moved = engine().CreateGameObject("moved");
    GameObject* owner = engine().CreateGameObject("owner");
    Tween t = Tween::Move(moved->transform(), Vec3(5.f), 1.f).SetEase(Ease::Linear).SetTarget(owner);
    Frames(2, kFrame);
    EXPECT_NEAR(moved->transform()->position().x, 1.f, 1e-5f);
    engine().Destroy(killTheTransform ? moved : owner);
    Frames(1, kFrame);  // destroyed at the end of this frame
    Frames(3, kFrame);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(manager().ActiveCount(), 0u);
    if (!killTheTransform) {
      EXPECT_NEAR(moved->transform()->position().x, 1.5f, 1e-5f);
    }
  }
}

}  // namespace
