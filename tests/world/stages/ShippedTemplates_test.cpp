/*
 * Assembles a small town from the shipped templates and plays it through: a request appears, its
 * bubble shows the right item and count, deliveries make the entrance available, and a character
 * walking there raises the second stage. The links between the pieces are set by hand in the test
 * before any time passes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/WorldFixture.h"
#include "world/npc/ReceiveQuests.h"

namespace world_test {
namespace {

using platform::Vec3;

// The game's own world templates, put together the way a level file does: a world root whose
// Stages holder gets two stage copies, an entrance to the second and a townsperson in the first.
class ShippedTemplatesTest : public WorldTest {
 protected:
  // Points template loading at the game's content directory before the test body loads anything.
  ShippedTemplatesTest() { platform::Resources::SetContentRoot(PT_CONTENT_DIR); }

  // Reports a missing template and returns null, leaving the caller to stop the test, because
  // ASSERT macros cannot be used in a function that returns a value. The position is set after
  // parenting and is a world position.
  platform::GameObject* Place(const std::string& path, platform::Transform* parent, Vec3 at) {
    platform::GameObject* prefab = platform::Resources::LoadTemplate(path);
    EXPECT_NE(prefab, nullptr) << path;
    if (!prefab) return nullptr;
    platform::GameObject* copy = engine().Instantiate(prefab, parent);
    copy->transform()->SetPosition(at);
    return copy;
  }
};

TEST_F(ShippedTemplatesTest, ATownOfShippedPiecesServesRequestsAndOpensItsSecondStage) {
  platform::GameObject* worldGo = Place("Templates/World/World", nullptr, Vec3(0));
  ASSERT_NE(worldGo, nullptr);
  platform::Transform* holder = worldGo->transform()->Find("Stages");
  platform::GameObject* first = Place("Templates/World/Stage", holder, Vec3(0));
  platform::GameObject* second = Place("Templates/World/Stage", holder, Vec3(0, 0, 24));
  platform::GameObject* entrance = Place("Templates/World/Entrance", nullptr, Vec3(0, 0, 12));
  platform::GameObject* npcGo = Place("Templates/NpcUnit", first->transform(), Vec3(3, 0, 4));
  ASSERT_TRUE(first && second && entrance && npcGo);
  auto* stage1 = first->GetComponent<world::LevelStage>();
  auto* stage2 = second->GetComponent<world::LevelStage>();
  auto* gate = entrance->GetComponent<world::StageUnlockTrigger>();
  auto* npc = npcGo->GetComponent<world::NpcUnit>();
  stage1->Id = 1;
  stage1->isUnlockedOnStart = true;
  stage1->boxCountToUnlockNextStage = 2;
  stage1->nextLevelStage = platform::Ref<world::LevelStage>(stage2);
  // Called after the townsperson has been placed under the stage, so that it can be among the
  // stage's units.
  stage1->UpdateUnits();
  stage2->connectedUnlockTriggers.emplace_back(gate);
  // Stage and entrance must each refer to the other; the line above set the opposite direction.
  gate->connectedStage = platform::Ref<world::LevelStage>(stage2);
  EXPECT_EQ(gate->gameObject()->transform()->GetChild(0)->gameObject()->name, "CompassPoint");
  EXPECT_EQ(worldGo->GetComponent<world::ReceiveQuests>()->availableReceiveQuests.size(), 4u);

  Stay(12.f);  // the first request comes after 6 to 10 s
  ASSERT_NE(npc->GetCurrentReceiveQuest(), nullptr);
  // Refers to the townsperson's current request, so it is not used after the delivery that
  // completes it; a second round fetches the request anew.
  const world::Quests::ReceiveQuest& quest = *npc->GetCurrentReceiveQuest();
  ASSERT_NE(quest.RequestedItem(), nullptr);
  EXPECT_EQ(npc->lootDropReceiver->ReceiveItemId(), quest.RequestedItem()->idFromConfig);
  Stay(3.f);
  EXPECT_FALSE(npc->receiveQuestPop->procScaleChanger->isHidden);
  EXPECT_EQ(npcGo->transform()->Find("Bubble/Canvas/Progress")->gameObject()->GetComponent<platform::Text>()->text,
            "0/" + std::to_string(quest.GetRequestCount()));
  EXPECT_EQ(
      npcGo->transform()->Find("Bubble/Canvas/IconBg/IconFg")->gameObject()->GetComponent<platform::Image>()->sprite,
      quest.RequestedItem()->visualHandler->iconFg.sprite);
  EXPECT_NEAR(second->transform()->position().y, -15.f, 1e-4f);

  Deliver(npc, quest.GetRequestCount());
  // The drawn request may ask for a single box, short of the two needed. A second request asks for
  // at least one more, so two rounds are enough.
  if (TheWorld()->GetCurrentBoxCount() < 2) {
    Stay(12.f);
    Deliver(npc, npc->GetCurrentReceiveQuest()->GetRequestCount());
  }
  EXPECT_TRUE(gate->GetIsEntranceAvailable());
  // Starts short of the entrance at z = 12 and walks onto it, since an available entrance alone
  // does not open the stage.
  Character who = MakeCharacter(2, 1, Vec3(0, 0.5f, 9));
  WalkTo(who, Vec3(0, 0.5f, 12));
  Stay(2.f);
  EXPECT_TRUE(stage2->isUnlocked);
  EXPECT_NEAR(second->transform()->position().y, 0.f, 1e-4f);
  EXPECT_FALSE(entrance->activeSelf());
  EXPECT_EQ(Saved(), "2_");
}

}  // namespace
}  // namespace world_test
