#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loot/Pallet.h"
#include "platform/prefs/Prefs.h"
#include "world/WorldFixture.h"
#include "world/houses/House.h"
#include "world/npc/ReceiveQuests.h"
#include "world/stages/StageProgressManager.h"

namespace world_test {
namespace {

using platform::Vec3;

// tests/data/content/Scenes/StageProgress: the stages of WorldStages with progress lists. Stage 1
// opens PalletA at once (autocomplete) and, once its townsperson has fulfilled a request, PalletB,
// the house "Gift" and requests for 3 boxes; stage 2 opens PalletC and adds requests for 4, then
// 5 boxes, as soon as it is open. Stage 1's list sits on an object after the stages, so it
// is tested after the townsperson has dropped a fulfilled request.
class StageProgressTest : public WorldTest {
 protected:
  void Load() { WorldTest::Load("StageProgress"); }
  void Restart() { WorldTest::Restart("StageProgress"); }

  loot::Pallet* PalletAt(const std::string& path) { return engine().Find(path)->GetComponent<loot::Pallet>(); }
  world::House* Gift() { return engine().Find("Stages/Stage1/Gift")->GetComponent<world::House>(); }
  world::StageProgressManager* Progress(int stage) {
    platform::GameObject* holder = stage == 1 ? engine().Find("Stage1Progress") : Stage(stage)->gameObject();
    return holder->GetComponent<world::StageProgressManager>();
  }
  std::vector<int> PoolCounts() {
    std::vector<int> counts;
    for (const auto& quest : TheWorld()->receiveQuests->availableReceiveQuests) counts.push_back(quest.requestCount);
    return counts;
  }
  // Carries two boxes from a pallet to stage 1's townsperson, who asks for two.
  void ServeStage1() {
    world::NpcUnit* npc = Npc(1);
    WaitForRequest(npc);
    Character who = MakeCharacter(4, 1, Vec3(-10, 0.5f, 0));
    MakePallet(Vec3(-6, 0, 0), 2);
    WalkTo(who, Vec3(-6, 0.5f, 0));
    Stay(1.f);
    WalkTo(who, Vec3(0, 0.5f, 6));
    Stay(1.5f);
  }
};

TEST_F(StageProgressTest, ActionsFireOnceInOrderWhileTheirStageIsOpen) {
  Load();
  EXPECT_FALSE(PalletAt("Stages/Stage1/PalletA")->IsLocked()) << "autocomplete on the first stage";
  EXPECT_TRUE(PalletAt("Stages/Stage1/PalletB")->IsLocked());
  EXPECT_TRUE(Gift()->isLocked);
  EXPECT_EQ(Progress(1)->progressActions.size(), 1u);
  Stay(2.f);
  EXPECT_TRUE(PalletAt("Stages/Stage2/PalletC")->IsLocked()) << "stage 2 is closed";
  EXPECT_EQ(Progress(2)->progressActions.size(), 2u);
  EXPECT_EQ(PoolCounts(), std::vector<int>{2});

  // The request is dropped the frame after it is fulfilled; the action still counts it.
  ServeStage1();
  EXPECT_FALSE(PalletAt("Stages/Stage1/PalletB")->IsLocked());
  EXPECT_FALSE(Gift()->isLocked);
  EXPECT_TRUE(Progress(1)->progressActions.empty());
  EXPECT_EQ(PoolCounts(), (std::vector<int>{2, 3}));
  Stay(1.f);
  EXPECT_EQ(PoolCounts(), (std::vector<int>{2, 3})) << "fired once";

  // Stage 2 opens through its entrance (the delivery above reached its threshold).
  Character who = MakeCharacter(4, 1, Vec3(0, 0.5f, 6));
  WalkTo(who, Vec3(0, 0.5f, 11.4f));
  Stay(2.f);
  ASSERT_TRUE(Stage(2)->isUnlocked);
  EXPECT_FALSE(PalletAt("Stages/Stage2/PalletC")->IsLocked());
  EXPECT_EQ(PoolCounts(), (std::vector<int>{2, 3, 4, 5})) << "both actions, in list order";
}

TEST_F(StageProgressTest, WhatProgressOpenedComesBackAfterARestart) {
  Load();
  ServeStage1();
  ASSERT_FALSE(PalletAt("Stages/Stage1/PalletB")->IsLocked());
  EXPECT_EQ(platform::Prefs::GetInt("PalletB.lockStatus", -1), 0);

  Restart();
  EXPECT_FALSE(PalletAt("Stages/Stage1/PalletB")->IsLocked());
  EXPECT_TRUE(engine().Find("Stages/Stage1/PalletB")->GetComponent<meta::PersistentUnlock>()->IsLockedInternal == false)
      << "the first frame takes the stored state";
  EXPECT_FALSE(Gift()->isLocked) << "the house opened by progress opens again";
  EXPECT_EQ(PoolCounts(), (std::vector<int>{2, 3})) << "the unlocked request template is drawn from again";
  EXPECT_TRUE(PalletAt("Stages/Stage2/PalletC")->IsLocked());
  EXPECT_TRUE(Progress(1)->progressActions.empty());
}

}  // namespace
}  // namespace world_test
