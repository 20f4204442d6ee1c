// Tweens of one kind that follow each other are stepped four at a time; the same tweens with other
// kinds between them are stepped one at a time. Both ways must give the same values, to the bit:
// groups with mixed eases and durations, loops ending and turning back inside a group, tweens
// ending and objects dying among them (during the pass too), and pooled copies handed out again.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

enum class Shape { Turn, Move, Scale };

struct Plan {
  Ease ease;
  float duration;
  int loops;
  LoopType loopType;
};

// Groups of four with one ease and mixed durations, a group that mixes eases (it breaks up), an
// overshooting ease (never four at a time), short loops that end or turn back mid-group, and
// tweens that end for good while the others go on.
const Plan kPlans[] = {
    {Ease::OutQuad, 0.5f, -1, LoopType::Yoyo},      {Ease::OutQuad, 0.23f, -1, LoopType::Restart},
    {Ease::OutQuad, 0.8f, 2, LoopType::Yoyo},       {Ease::OutQuad, 0.11f, -1, LoopType::Yoyo},
    {Ease::InOutQuad, 0.4f, 1, LoopType::Restart},  {Ease::InOutQuad, 0.37f, -1, LoopType::Yoyo},
    {Ease::InOutQuad, 0.6f, 3, LoopType::Yoyo},     {Ease::InOutQuad, 0.19f, -1, LoopType::Restart},
    {Ease::Linear, 0.3f, -1, LoopType::Yoyo},       {Ease::InCubic, 0.3f, -1, LoopType::Yoyo},
    {Ease::OutCubic, 0.45f, 1, LoopType::Restart},  {Ease::Unset, 0.3f, -1, LoopType::Yoyo},
    {Ease::OutBack, 0.5f, -1, LoopType::Yoyo},      {Ease::OutBack, 0.5f, -1, LoopType::Yoyo},
    {Ease::OutBack, 0.5f, -1, LoopType::Yoyo},      {Ease::OutBack, 0.5f, -1, LoopType::Yoyo},
    {Ease::OutCubic, 0.27f, -1, LoopType::Restart}, {Ease::OutCubic, 0.27f, 2, LoopType::Restart},
    {Ease::OutCubic, 0.27f, -1, LoopType::Restart}, {Ease::OutCubic, 0.27f, -1, LoopType::Restart},
};
constexpr int kCount = sizeof(kPlans) / sizeof(kPlans[0]);

class TweenSideBySideTest : public testing_support::SceneTest {
 protected:
  // Tweens every transform of `ts` as its plan says, in order; with `apart`, a float tween between
  // each two, so none of them has a neighbour of its kind.
  void Start(Shape shape, const std::vector<Transform*>& ts, bool apart) {
    for (int i = 0; i < kCount; ++i) {
      const Plan& s = kPlans[i];
      const float f = static_cast<float>(i);
      Tween t;
      if (shape == Shape::Turn)
        t = Tween::LocalRotate(ts[i], Vec3(10.f * f, 170.f - 7.f * f, 3.f * f), s.duration);
      else if (shape == Shape::Move)
        t = Tween::LocalMove(ts[i], Vec3(f, -2.f * f, 0.5f), s.duration);
      else
        t = Tween::Scale(ts[i], Vec3(0.5f + f, 2.f, 0.1f * f), s.duration);
      t.SetEase(s.ease).SetLoops(s.loops, s.loopType);
      if (apart) Tween::To(&_spacers[i], 1.f, 1.f);
    }
  }

  std::vector<Transform*> Objects(const char* name) {
    std::vector<Transform*> ts;
    for (int i = 0; i < kCount; ++i) {
      Transform* t = engine().CreateGameObject(name)->transform();
      t->SetLocalRotation(QuatFromEuler(Vec3(5.f * static_cast<float>(i), 20.f, -10.f)));
      t->SetLocalPosition(Vec3(1.f, 2.f, static_cast<float>(i)));
      ts.push_back(t);
    }
    return ts;
  }

  std::vector<float> _spacers = std::vector<float>(kCount, 0.f);
};

bool SameBits(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

TEST_F(TweenSideBySideTest, FourAtATimeGivesWhatOneAtATimeGives) {
  for (Shape shape : {Shape::Turn, Shape::Move, Shape::Scale}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const std::vector<Transform*> together = Objects("together"), apart = Objects("apart");
    Start(shape, together, false);
    Start(shape, apart, true);
    GameObject* doomedTogether = together[6]->gameObject();
    GameObject* doomedApart = apart[6]->gameObject();
    for (int frame = 1; frame <= 90; ++frame) {
      Frames(1, 1.f / 60.f);
      if (frame == 40) {
        engine().Destroy(doomedTogether);
        engine().Destroy(doomedApart);
      }
      for (int i = 0; i < kCount; ++i) {
        if (frame > 40 && i == 6) continue;
        const Transform* a = together[i];
        const Transform* b = apart[i];
        const Quat qa = a->localRotation(), qb = b->localRotation();
        const Vec3 pa = a->localPosition(), pb = b->localPosition(), sa = a->localScale(), sb = b->localScale();
        ASSERT_TRUE(SameBits(&qa, &qb, sizeof qa) && SameBits(&pa, &pb, sizeof pa) && SameBits(&sa, &sb, sizeof sa))
            << "tween " << i << ", frame " << frame;
      }
    }
    engine().Service<TweenManager>().Clear();
  }
}

// A float tween ahead of the turns destroys one object of a group of four at once when it completes,
// in the middle of the pass: that object's turn is dropped there and the rest of its group turns on
// as the same turns one at a time do.
TEST_F(TweenSideBySideTest, AnObjectDestroyedDuringThePassLeavesTheRestOfItsGroupTurning) {
  const std::vector<Transform*> together = Objects("together"), apart = Objects("apart");
  float clock = 0.f;
  Tween::To(&clock, 1.f, 0.25f).OnComplete([&] {
    engine().DestroyImmediate(together[5]->gameObject());
    engine().DestroyImmediate(apart[5]->gameObject());
  });
  Start(Shape::Turn, together, false);
  Start(Shape::Turn, apart, true);
  TweenManager& tweens = engine().Service<TweenManager>();
  const std::size_t before = tweens.ActiveCount();
  for (int frame = 1; frame <= 40; ++frame) {
    Frames(1, 1.f / 60.f);
    for (int i = 0; i < kCount; ++i) {
      if (frame >= 15 && i == 5) continue;
      const Quat qa = together[i]->localRotation(), qb = apart[i]->localRotation();
      ASSERT_TRUE(SameBits(&qa, &qb, sizeof qa)) << "tween " << i << ", frame " << frame;
    }
  }
  // The clock and both turns on the dead objects are gone; so are the tweens that ended by then.
  EXPECT_LE(tweens.ActiveCount(), before - 3);
  EXPECT_EQ(tweens.CountOn(together[0]), 1);
}

// A copy that goes back to the object pool while a turn runs on it keeps its memory; taken again it
// is a new object, which the old turn never writes, while the turns of the other copies go on.
TEST_F(TweenSideBySideTest, ATurnOnACopyKeptByThePoolNeverTurnsTheCopyTakenAgain) {
  ObjectPool& pool = ObjectPool::Of(engine());
  const GameObject* spinner = pool.CodeTemplate("Spinner", [](GameObject&) {});
  std::vector<Transform*> copies;
  std::vector<Tween> turns;
  const Quat end = QuatFromEuler(Vec3(0.f, 80.f, 0.f));
  for (int i = 0; i < 8; ++i) {
    copies.push_back(pool.Take(spinner, Vec3(0.f), QuatIdentity)->transform());
    turns.push_back(Tween::LocalRotateQuaternion(copies.back(), end, 1.f).SetEase(Ease::Linear));
  }
  Frames(10, 1.f / 60.f);
  GameObject* kept = copies[5]->gameObject();
  engine().Destroy(kept);
  Frames(1, 1.f / 60.f);  // kept by the pool at the end of this frame
  ASSERT_EQ(pool.Take(spinner, Vec3(0.f), QuatFromEuler(Vec3(0.f, -30.f, 0.f))), kept);
  const Quat asTaken = copies[5]->localRotation();
  for (int frame = 12; frame <= 40; ++frame) {
    Frames(1, 1.f / 60.f);
    const Quat now = copies[5]->localRotation();
    ASSERT_TRUE(SameBits(&now, &asTaken, sizeof now)) << "frame " << frame;
    for (int i = 0; i < 8; ++i) {
      if (i == 5) continue;
      const Quat expected = SlerpUnclamped(QuatIdentity, end, static_cast<float>(frame) / 60.f);
      ASSERT_LT(QuatAngle(copies[i]->localRotation(), expected), 2e-3f) << "copy " << i << ", frame " << frame;
    }
  }
  EXPECT_FALSE(turns[5].IsActive());
  EXPECT_TRUE(turns[4].IsActive() && turns[6].IsActive());
}

}  // namespace
