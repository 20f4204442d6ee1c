/*
 * Loads the world scene and steps it frame by frame, comparing the HUD's text and bar with the box
 * count before the world is ready, below the threshold and past it.
 */
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "world/WorldFixture.h"
#include "world/progress/LevelStepProgressPresenter.h"

namespace {

// The HUD's bar and text towards the next district, drawn from the world's box count.
class ProgressTest : public world_test::WorldTest {
 protected:
  std::string Text() { return engine().Find("Hud/Progress")->GetComponent<platform::Text>()->text; }
  float Bar() { return engine().Find("Hud/Bar")->GetComponent<platform::Image>()->fillAmount; }
};

TEST_F(ProgressTest, ShowsDeliveredOverNeededThenCompletedWithAFullBar) {
  ASSERT_TRUE(platform::SceneManager::LoadScene("WorldStages"));
  Step(1);
  EXPECT_EQ(Text(), "") << "not drawn before the world has a last opened stage";
  EXPECT_FLOAT_EQ(Bar(), 0.f) << "the open first stage bound itself, which clears the bar";
  Step(2);
  ASSERT_TRUE(TheWorld()->GetIsWorldReady());
  EXPECT_EQ(world::LevelStepProgressPresenter::Instance()->BoundStage(), Stage(1));
  EXPECT_EQ(Text(), "0 / 2");
  EXPECT_FLOAT_EQ(Bar(), 0.f);

  // One box of the two needed is a share of 1/2.
  TheWorld()->AddCurrentBoxCount(1, true);
  Step(1);
  EXPECT_EQ(Text(), "1 / 2");
  EXPECT_FLOAT_EQ(Bar(), 0.5f);
  // The amounts add up: 1 + 2 = 3 passes the threshold of 2, so the text stops showing a ratio.
  TheWorld()->AddCurrentBoxCount(2, true);
  Step(1);
  EXPECT_EQ(Text(), "Completed");
  EXPECT_FLOAT_EQ(Bar(), 1.f) << "3 of 2 is clamped to a full bar";
}

}  // namespace
