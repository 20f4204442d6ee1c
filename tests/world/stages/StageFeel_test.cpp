#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/ui/Text.h"
#include "player/camera/CameraManager.h"
#include "world/WorldFixture.h"
#include "world/effects/PuffEffect.h"

namespace world_test {
namespace {

using platform::Vec3;

// WorldStages with a sign over each entrance, the show of stage 2's rise (its look point at
// (2, 0, 36), its dust) and a camera rig.
class StageFeelTest : public WorldTest {
 protected:
  platform::GameObject* Sign(const char* entrance) {
    return engine().Find(std::string("Entrances/") + entrance + "/Label/Sign");
  }
  std::string SignText(const char* entrance) { return Sign(entrance)->GetComponent<platform::Text>()->text; }
  world::PuffEffect* Dust() { return engine().Find("Stages/Stage2/RiseShow/Dust")->GetComponent<world::PuffEffect>(); }
  player::CameraManager* Camera() { return player::CameraManager::Instance(); }
};

// Through real deliveries: the sign over the entrance to stage 2 counts them against the
// threshold while the entrance is locked and goes once it is available; the one to stage 3
// waits until stage 2 is open. The first rise turns the camera to the district and puffs dust
// when it lands; a restart restores the district without either.
TEST_F(StageFeelTest, TheLockedEntranceCountsDeliveriesAndOnlyTheFirstRiseIsShown) {
  Load("WorldFeel");
  Stay(0.1f);
  EXPECT_TRUE(Sign("To2")->activeSelf());
  EXPECT_EQ(SignText("To2"), "0/2");
  EXPECT_FALSE(Sign("To3")->activeSelf());

  std::set<std::string> shown;
  everyFrame = [&] {
    const bool wanted = !Entrance(2)->GetIsEntranceAvailable() && !Stage(2)->isUnlocked;
    ASSERT_EQ(Sign("To2")->activeSelf(), wanted);
    if (!wanted) return;
    ASSERT_EQ(SignText("To2"), std::to_string(TheWorld()->GetCurrentBoxCount()) + "/2");
    shown.insert(SignText("To2"));
  };
  Character who = ServeStageOne();
  ASSERT_TRUE(Entrance(2)->GetIsEntranceAvailable());
  EXPECT_FALSE(Sign("To2")->activeSelf());
  EXPECT_EQ(shown, (std::set<std::string>{"0/2", "1/2"}));
  EXPECT_FALSE(Camera()->IsFocusing());

  everyFrame = nullptr;
  WalkTo(who, Vec3(0, 0.5f, 11.4f));
  ASSERT_TRUE(Camera()->IsFocusing());
  EXPECT_EQ(Camera()->FollowPoint(), Vec3(2, 0, 36));
  int risingFrames = 0;
  while (!Stage(2)->isUnlocked && risingFrames < 200) {
    EXPECT_FALSE(Dust()->IsPlaying()) << "no dust before it lands";
    Step(1);
    ++risingFrames;
  }
  Step(1);
  EXPECT_TRUE(Dust()->IsPlaying());
  EXPECT_TRUE(Camera()->IsFocusing()) << "the camera holds on the district after it lands";
  Stay(1.5f);
  EXPECT_FALSE(Camera()->IsFocusing());
  EXPECT_EQ(Camera()->FollowPoint(), Camera()->GetTargetPosition());
  EXPECT_TRUE(Sign("To3")->activeSelf());
  EXPECT_EQ(SignText("To3"), "0/2");

  Restart("WorldFeel");
  bool focused = false, puffed = false;
  for (int i = 0; i < 150; ++i) {
    Step(1);
    focused = focused || Camera()->IsFocusing();
    puffed = puffed || Dust()->IsPlaying();
  }
  EXPECT_TRUE(Stage(2)->isUnlocked);
  EXPECT_FALSE(focused);
  EXPECT_FALSE(puffed);
}

}  // namespace
}  // namespace world_test
