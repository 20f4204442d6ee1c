// Tweens of one kind that follow each other are stepped four at a time; the same tweens with other
// kinds between them are stepped one at a time. Both ways must give the same values, to the bit:
// groups with mixed eases and durations, loops ending and turning back inside a group, tweens
// ending and objects dying among them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/scene/Engine.h"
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

}  // namespace
