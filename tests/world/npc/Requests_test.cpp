#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "world/WorldFixture.h"
#include "world/hud/GuiLevelResourceInfo.h"
#include "world/npc/ReceiveQuestQueries.h"
#include "world/npc/ReceiveQuests.h"

namespace world_test {
namespace {

using Request = world::Quests::ReceiveQuest;
using platform::Vec3;

TEST(RequestSize, DrawsAWholeAdditionBetweenTheLimitsCutTowardsZero) {
  testing_support::ResetAllStatics();
  struct Case {
    int base;
    platform::Vec2 limits;
    std::set<int> sizes;
  } cases[] = {
      {1, {-1.f, 1.f}, {1, 2}},                                       // 0 is raised to 1
      {5, {-1.f, 1.f}, {4, 5, 6}}, {5, {-1.7f, 2.9f}, {4, 5, 6, 7}},  // used as -1 and 2
      {3, {0.f, 0.f}, {3}},        {2, {-5.f, -4.f}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
      Request r;
      r.requestCount = c.base;
      r.additRandIncrementLimits = c.limits;
      r.GenerateCurrentRequestsCount();
      seen.insert(r.GetRequestCount());
      r.isRandomized = true;
      const int drawn = r.GetRequestCount();
      r.GenerateCurrentRequestsCount();
      EXPECT_EQ(r.GetRequestCount(), drawn) << "drawn once";
    }
    EXPECT_EQ(seen, c.sizes);
  }
}

TEST(RequestSize, DeliveriesMayGoPastTheCountAndCompleteIt) {
  Request r;
  r.requestCount = 3;
  r.additRandIncrementLimits = {0.f, 0.f};
  r.GenerateCurrentRequestsCount();
  r.CompleteRequestInCount(2);
  EXPECT_FALSE(r.GetIsCompleted());
  EXPECT_EQ(r.GetRemainingRequestCountToComplete(), 1);
  r.CompleteRequestInCount(2);
  EXPECT_EQ(r.GetCompletedRequestsCount(), 4);
  EXPECT_TRUE(r.GetIsCompleted());
}

// A request of three receiving two, then two: completed, its three items off the wanted list
// (and no more), the townsperson grey and celebrating, refusing items until its next request.
TEST_F(WorldTest, AFulfilledRequestLeavesTheWantedListAndTheTownspersonWaits) {
  Load();
  world::NpcUnit* npc = Npc(1);
  auto* pool = TheWorld()->receiveQuests.Get();
  pool->availableReceiveQuests.front().requestCount = 3;
  WaitForRequest(npc);
  Stay(3.f);  // the bubble has popped up
  EXPECT_EQ(Wanted()->CountOf("TestBox"), 3);
  EXPECT_FALSE(npc->receiveQuestPop->procScaleChanger->isHidden);
  EXPECT_EQ(npc->lootDropReceiver->ReceiveItemId(), "TestBox");
  EXPECT_FALSE(npc->lootDropTrigger->isBlocked);
  EXPECT_EQ(npc->_connectedLootStorage->Capacity(), 3);
  EXPECT_EQ(engine().Find("Stages/Stage1/Npc/Bubble/Canvas/Progress")->GetComponent<platform::Text>()->text, "0/3");

  Deliver(npc, 2);
  Step(1);
  EXPECT_EQ(Wanted()->CountOf("TestBox"), 1);
  EXPECT_EQ(engine().Find("Stages/Stage1/Npc/Bubble/Canvas/Progress")->GetComponent<platform::Text>()->text, "2/3");
  Wanted()->AddLevelResourceInfoInCount(npc->GetCurrentReceiveQuest()->RequestedItem(), 5);  // someone else's
  Deliver(npc, 2);
  EXPECT_EQ(Wanted()->CountOf("TestBox"), 5) << "only the one still listed was taken off";
  EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), 4);
  Step(1);
  EXPECT_EQ(npc->GetCurrentReceiveQuest(), nullptr);
  EXPECT_TRUE(npc->lootDropTrigger->isBlocked);
  EXPECT_EQ(npc->unitAnimator->GetCurrentStateName(), "Win");
  EXPECT_TRUE(npc->receiveQuestPop->procScaleChanger->isHidden);
  npc->receiveQuestGenerationTimer.ChangeInitTime(100.f);  // no new request during the fade
  Stay(1.5f);
  EXPECT_EQ(npc->meshRenderer->color, npc->inactiveColor);
  Deliver(npc, 1);
  EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), 4) << "nothing counts without a request";
}

// The wanted list's row of a fulfilled request goes back to the object pool; the next request's
// row is that copy, and it reads as a fresh one: under the list, the new count, the item's icon.
TEST_F(WorldTest, AWantedRowTakenAgainReadsAsAFreshOne) {
  Load();
  world::NpcUnit* npc = Npc(1);
  auto* pool = TheWorld()->receiveQuests.Get();
  pool->availableReceiveQuests.front().requestCount = 3;
  WaitForRequest(npc);
  Step(1);
  ASSERT_EQ(Wanted()->resourceInfos.size(), 1u);
  world::GuiLevelResourceInfo* first = Wanted()->resourceInfos.front().guiResInfo.Get();
  ASSERT_NE(first, nullptr);
  const platform::GameObject* firstObject = first->gameObject();
  const auto sprite = first->img->sprite;
  const platform::Color color = first->img->color;
  EXPECT_EQ(first->textLabel->text, "3");

  Deliver(npc, 3);
  Step(2);
  EXPECT_TRUE(Wanted()->resourceInfos.empty());
  pool->availableReceiveQuests.front().requestCount = 2;
  for (int i = 0; i < 60 * 30 && Wanted()->resourceInfos.empty(); ++i) Step(1);
  ASSERT_EQ(Wanted()->resourceInfos.size(), 1u) << "a new request";
  world::GuiLevelResourceInfo* again = Wanted()->resourceInfos.front().guiResInfo.Get();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->gameObject(), firstObject) << "the kept row was taken again";
  EXPECT_TRUE(again->gameObject()->activeInHierarchy());
  EXPECT_EQ(again->transform()->parent(), Wanted()->transform());
  EXPECT_EQ(again->textLabel->text, "2");
  EXPECT_EQ(again->img->sprite, sprite);
  EXPECT_EQ(again->img->color, color);
}

// In a locked stage a townsperson draws requests, but no bubble shows and the wanted list
// stays empty; when the stage is restored open, it keeps the request it has.
TEST_F(WorldTest, ATownspersonOfALockedStageWaitsUnseen) {
  Load();
  world::NpcUnit* npc = Npc(2);
  WaitForRequest(npc);
  Stay(3.f);
  EXPECT_TRUE(npc->receiveQuestPop->procScaleChanger->isHidden);
  EXPECT_EQ(Wanted()->CountOf("TestBox"), 2) << "only stage 1's townsperson is listed";
  Deliver(npc, 1);
  EXPECT_EQ(Wanted()->CountOf("TestBox"), 2) << "nothing of it was listed, nothing is taken off";

  log.Clear();
  TheWorld()->UnlockExactlyStage(Stage(2), false);
  Stay(2.f);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Debug, "unit already have receive quest"));
  EXPECT_EQ(npc->GetCurrentReceiveQuest()->GetCompletedRequestsCount(), 1);
  EXPECT_FALSE(npc->receiveQuestPop->procScaleChanger->isHidden);
}

TEST_F(WorldTest, AnEmptyPoolLeavesTheTownspersonWaiting) {
  Load();
  TheWorld()->receiveQuests->availableReceiveQuests.clear();
  Stay(1.2f);
  EXPECT_EQ(Npc(1)->GetCurrentReceiveQuest(), nullptr);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Debug, "fuck my life"));
}

// A character waiting at a townsperson that has no request yet hands the items over as soon as
// the request appears, without stepping out and back in.
TEST_F(WorldTest, ARequestThatAppearsWhileTheCharacterStandsThereIsServed) {
  Load();
  world::NpcUnit* npc = Npc(1);
  Request& kind = TheWorld()->receiveQuests->availableReceiveQuests.front();
  kind.requestCount = 2;
  kind.additRandIncrementLimits = {0.f, 0.f};
  npc->receiveQuestGenerationTimer.ChangeInitTime(6.f);
  Character who = MakeCharacter(5, 1, Vec3(3, 0.5f, -3));
  MakePallet(Vec3(3, 0.5f, 0), 3);
  WalkTo(who, Vec3(3, 0.5f, 0));
  Stay(1.f);
  ASSERT_EQ(who.stack->Quantity(), 3);
  const Vec3 atNpc = npc->transform()->position() + Vec3(0, 0.5f, 0);
  WalkTo(who, atNpc);
  Stay(0.5f);
  ASSERT_EQ(npc->GetCurrentReceiveQuest(), nullptr) << "the character arrived before the request";
  EXPECT_TRUE(npc->lootDropTrigger->isBlocked);
  EXPECT_EQ(who.stack->Quantity(), 3);

  WaitForRequest(npc);
  Stay(1.f);
  EXPECT_EQ(who.stack->Quantity(), 1) << "two handed over while standing";
  EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), 2);
}

// Batches: each active townsperson's request is replaced (what the old one listed leaves the
// wanted list); asked for more than there are, it serves them all and says so.
TEST_F(WorldTest, BatchDistributionWithTooFewTownspeople) {
  Load();
  auto* go = engine().CreateGameObject("Queries");
  auto* queries = go->AddComponent<world::ReceiveQuestQueries>();
  queries->anchoredStage = platform::Ref<world::LevelStage>(Stage(1));
  queries->receiveQuestsForUnits.front().requestedItem = "Templates/Items/TestBox";
  queries->receiveQuestsForUnits.front().curRequestCount = 4;
  WaitForRequest(Npc(1));
  EXPECT_EQ(Wanted()->CountOf("TestBox"), 2);
  EXPECT_FALSE(queries->GetIsAllActiveQuestsForUnitsComplete() && !queries->activeNpcUnits.empty());
  queries->activeNpcUnits.emplace_back(Npc(2));

  queries->DistributeQuestsToUnitsInCount(3);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Debug, "not enough units to receive quests in 3 count"));
  for (int stage : {1, 2}) {
    SCOPED_TRACE(stage);
    ASSERT_NE(Npc(stage)->GetCurrentReceiveQuest(), nullptr);
    EXPECT_EQ(Npc(stage)->GetCurrentReceiveQuest()->GetRequestCount(), 4) << "the template's count, not drawn";
  }
  EXPECT_EQ(Wanted()->CountOf("TestBox"), 4) << "the dropped request's 2 left, the new 4 came";
  EXPECT_FALSE(queries->GetIsAllActiveQuestsForUnitsComplete());
}

}  // namespace
}  // namespace world_test
