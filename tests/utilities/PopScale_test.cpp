#include "utilities/PopScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "UtilitiesFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

using platform::Vec3;
using utilities::PopScale;

namespace {

class PopScaleTest : public utilities_test::UtilitiesTest {
 protected:
  PopScale* MakePop(Vec3 scale) {
    platform::GameObject* go = engine().CreateGameObject("Popped");
    go->transform()->SetLocalScale(scale);
    auto* pop = go->AddComponent<PopScale>();
    Frames(1);
    return pop;
  }
  // Runs frames until the pop ends (at most a second), noting the largest x-scale on the way.
  float RunOut(PopScale* pop) {
    float biggest = pop->transform()->localScale().x;
    for (int i = 0; i < 60 && pop->IsPopping(); ++i) {
      Frames(1);
      biggest = std::max(biggest, pop->transform()->localScale().x);
    }
    return biggest;
  }
};

// Whatever scale the object has, a pop reaches about 1.15 times it and ends on it exactly, in 0.2 s.
TEST_F(PopScaleTest, GrowsByItsPeakAndEndsExactlyAtTheOriginalScale) {
  for (const Vec3 scale : {Vec3(1.f), Vec3(0.56f, 0.28f, 0.4f), Vec3(0.8f)}) {
    PopScale* pop = MakePop(scale);
    pop->Pop();
    EXPECT_TRUE(pop->IsPopping());
    int frames = 0;
    float biggest = scale.x;
    while (pop->IsPopping() && frames < 60) {
      Frames(1);
      ++frames;
      biggest = std::max(biggest, pop->transform()->localScale().x);
    }
    EXPECT_FALSE(pop->IsPopping());
    EXPECT_NEAR(frames, 12, 1) << "0.2 s at 60 frames a second";
    EXPECT_NEAR(biggest / scale.x, PopScale::kDefaultPeak, 0.01f);
    EXPECT_EQ(pop->transform()->localScale(), scale);
  }
}

// Popped again on the way up, at the top and on the way down: never a jump back to the original
// size, and the end is the original scale, not the size the pop had when it was restarted.
TEST_F(PopScaleTest, RestartMidPopCarriesOnWithoutAJumpAndEndsAtTheOriginalScale) {
  for (int restartFrame : {2, 6, 9}) {
    PopScale* pop = MakePop(Vec3(2.f));
    pop->Pop();
    Frames(restartFrame);
    const float before = pop->transform()->localScale().x;
    ASSERT_GT(before, 2.f);
    pop->Pop();
    Frames(1);
    EXPECT_GE(pop->transform()->localScale().x, before - 0.02f) << "restart at frame " << restartFrame;
    EXPECT_NEAR(RunOut(pop), 2.f * PopScale::kDefaultPeak, 0.02f);
    EXPECT_FALSE(pop->IsPopping());
    EXPECT_EQ(pop->transform()->localScale(), Vec3(2.f));
  }
}

// Killing the target's tweens (as movers of the object do) leaves the pop running; switching the
// object off mid-pop puts it back at its scale at once.
TEST_F(PopScaleTest, SurvivesTheTargetsTweensBeingKilledAndStopsAtRestWhenSwitchedOff) {
  PopScale* pop = MakePop(Vec3(1.f));
  pop->Pop();
  Frames(3);
  platform::Tween::KillAll(pop->transform());
  RunOut(pop);
  EXPECT_EQ(pop->transform()->localScale(), Vec3(1.f));

  pop->Pop();
  Frames(4);
  pop->gameObject()->SetActive(false);
  EXPECT_FALSE(pop->IsPopping());
  EXPECT_EQ(pop->transform()->localScale(), Vec3(1.f));
  pop->Pop();
  EXPECT_FALSE(pop->IsPopping()) << "an inactive object does not pop";
}

}  // namespace
