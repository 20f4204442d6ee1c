/*
 * These tests drive the town's stages from the first run to the last opened stage. Boxes raise a
 * count, by delivery or by a direct call; at the threshold of the stage in force an entrance
 * becomes available, and a character walking into it starts the next stage's rise, which resets
 * the count. Progress lives in two preferences, a list of Ids each closed by "_" and the box
 * count, so many tests write these first and then load, or restart and look again. A rise takes
 * time, so a test steps frames or waits before it expects a stage to be unlocked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/WorldFixture.h"
#include "world/stages/ProcPosChanger.h"

namespace world_test {
namespace {

using platform::Vec3;

TEST_F(WorldTest, FirstRunStartsFromTheFirstStageWithNothingRising) {
  Load();
  world::World* world = TheWorld();
  ASSERT_TRUE(world->GetIsWorldReady());
  EXPECT_EQ(world->levelStages.size(), 3u);
  EXPECT_EQ(world->allStagesUnlockTriggers.size(), 2u);
  EXPECT_EQ(world->GetLastOpenedStage(), Stage(1));
  EXPECT_EQ(world->GetBoxCountToUnlockNextStage(), 2);
  EXPECT_EQ(world->GetCurrentBoxCount(), 0);
  Stay(1.f);
  EXPECT_TRUE(Stage(1)->isUnlocked);
  EXPECT_FALSE(Stage(2)->isUnlocked);
  // A closed stage waits 15 below the height 0 at which it settles once opened.
  EXPECT_NEAR(Stage(2)->transform()->position().y, -15.f, 1e-4f);
  EXPECT_NEAR(Stage(2)->transform()->position().z, 30.f, 1e-4f);
  EXPECT_FALSE(engine().Find("Stages/Stage2/Car")->activeSelf()) << "traffic waits for its stage";
  EXPECT_FALSE(Entrance(2)->GetIsEntranceAvailable());
  EXPECT_TRUE(events.empty());
}

// The whole road: boxes from a pallet carried to the townsperson raise the count; at the
// threshold the entrance becomes available with its banner; walking in, the stage rises and
// settles, the count starts again; a new run finds the stage open and the count it had.
TEST_F(WorldTest, DeliveriesOpenTheNextStageThroughItsEntranceAndARestartKeepsIt) {
  Load();
  world::NpcUnit* npc = Npc(1);
  WaitForRequest(npc);
  ASSERT_EQ(npc->GetCurrentReceiveQuest()->GetRequestCount(), 2);
  EXPECT_EQ(Wanted()->CountOf("TestBox"), 2);

  // The pallet holds four boxes for a request of two, so the two left in the stack later show that
  // a request takes no more than it asked for.
  Character who = MakeCharacter(4, 1, Vec3(-10, 0.5f, 0));
  MakePallet(Vec3(-6, 0, 0), 4);
  WalkTo(who, Vec3(-6, 0.5f, 0));
  Stay(1.f);
  ASSERT_EQ(who.stack->Quantity(), 4);

  // Too early: the entrance only says so.
  WalkTo(who, Vec3(0, 0.5f, 12));
  EXPECT_EQ(events, std::vector<std::string>{"Unlock_Stage_Failed"});
  EXPECT_TRUE(engine().Find("Entrances/To2")->activeSelf());
  WalkTo(who, Vec3(0, 0.5f, 6));
  // Served, the character steps back before the next request appears (0.5 s after this one is
  // done): standing there, it would be served the next one too.
  Stay(0.4f);
  WalkTo(who, Vec3(0, 0.5f, 3));
  // The 0.5 s pause must be over by the checks below, so that they see the freshly drawn request,
  // with nothing completed yet, and not the fulfilled one.
  Stay(1.1f);
  EXPECT_EQ(who.stack->Quantity(), 2) << "the request was for two";
  EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), 2);
  EXPECT_EQ(SavedCount(), 2);
  // The fulfilled request left the wanted list; the fresh one drawn after the pause is on it.
  ASSERT_NE(npc->GetCurrentReceiveQuest(), nullptr);
  EXPECT_EQ(npc->GetCurrentReceiveQuest()->GetCompletedRequestsCount(), 0);
  EXPECT_EQ(Wanted()->CountOf("TestBox"), 2);
  EXPECT_TRUE(Entrance(2)->GetIsEntranceAvailable());
  EXPECT_EQ(Banner(), "DISTRICT 2");
  EXPECT_EQ(BannerState(), "ND_Unlocked");

  // Drops the earlier refusal, so the comparison below holds the opening's events alone.
  events.clear();
  WalkTo(who, Vec3(0, 0.5f, 11.4f));
  // The stage's Id and the reset count are saved together as the rise starts.
  EXPECT_EQ(Saved(), "2_");
  // The count restarts from 0 when the rise begins, not when the stage has settled.
  EXPECT_EQ(SavedCount(), 0);
  EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"Stage_Unlocked_2", "Complete_Tutorial"}));
  EXPECT_FALSE(engine().Find("Entrances/To2")->activeSelf());
  EXPECT_EQ(BannerState(), "Empty");
  // Starts far below the closed height of -15, so the first sample replaces it. The height is
  // sampled each frame because the overshoot is gone once the stage settles at 0.
  float highest = -100.f;
  for (int i = 0; i < 40; ++i) {
    Step(1);
    highest = std::max(highest, Stage(2)->transform()->position().y);
  }
  EXPECT_GT(highest, 1.f) << "it rises above its place before settling";
  Stay(1.f);
  EXPECT_TRUE(Stage(2)->isUnlocked);
  EXPECT_NEAR(Stage(2)->transform()->position().y, 0.f, 1e-4f);
  EXPECT_TRUE(engine().Find("Stages/Stage2/Car")->activeSelf());
  EXPECT_EQ(TheWorld()->GetLastOpenedStage(), Stage(2));
  EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), 0);

  WaitForRequest(npc);
  // One box of the two needed leaves a count that is neither 0 nor the threshold, so the restart
  // below can tell a restored count from a reset one.
  Deliver(npc, 1);
  EXPECT_EQ(SavedCount(), 1);

  Restart();
  EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), 1);
  EXPECT_EQ(TheWorld()->GetLastOpenedStage(), Stage(2));
  EXPECT_EQ(TheWorld()->GetBoxCountToUnlockNextStage(), 2);
  Stay(2.f);
  EXPECT_TRUE(Stage(2)->isUnlocked);
  EXPECT_NEAR(Stage(2)->transform()->position().y, 0.f, 1e-4f);
  EXPECT_FALSE(Stage(3)->isUnlocked);
  EXPECT_EQ(Saved(), "2_");
  // The one entry comes from the opening before the restart; announcing the restored stage again
  // would make it two.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Stage_Unlocked_2"), 1) << "a restored stage is not new";
}

// A run killed during the rise: the stage was recorded and the count already reset.
TEST_F(WorldTest, ARunEndedDuringTheRiseRestartsWithTheStageOpenAndTheCountAtZero) {
  Load();
  // Three boxes pass the first threshold of 2 without a townsperson or a pallet.
  TheWorld()->AddCurrentBoxCount(3, true);
  Character who = MakeCharacter(2, 1, Vec3(0, 0.5f, 9));
  WalkTo(who, Vec3(0, 0.5f, 11.5f));
  // Five frames are too few for the rise to finish; the assertion below makes sure the restart
  // really falls in the middle of it.
  Step(5);
  ASSERT_FALSE(Stage(2)->isUnlocked);
  Restart();
  Stay(2.f);
  EXPECT_TRUE(Stage(2)->isUnlocked);
  EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), 0);
  EXPECT_FALSE(Entrance(3)->GetIsEntranceAvailable());
}

// Restored stages all rise; the threshold in force is the highest one's, whichever settles last.
TEST_F(WorldTest, RestoredStagesRiseAndTheHighestInHolderOrderIsTheLastOpened) {
  // The Ids are saved out of order on purpose: stage 2 is last in the list and also settles last,
  // yet stage 3 must be the one in force.
  platform::Prefs::SetString(world::SaveManager::kCompletedStagesKey, "3_2_");
  platform::Prefs::SetInt(world::SaveManager::kBoxCountKey, 4);
  // Loaded directly, so that the longer duration below is set before the test steps its first
  // frames.
  ASSERT_TRUE(platform::SceneManager::LoadScene("WorldStages"));
  Stage(2)->procPosChanger->replaceDuration = 2.f;  // stage 2 settles well after stage 3
  Step(3);
  EXPECT_EQ(TheWorld()->GetLastOpenedStage(), Stage(3));
  EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), 4);
  Stay(4.f);
  EXPECT_TRUE(Stage(2)->isUnlocked);
  EXPECT_TRUE(Stage(3)->isUnlocked);
  EXPECT_EQ(TheWorld()->GetLastOpenedStage(), Stage(3));
  EXPECT_EQ(TheWorld()->GetBoxCountToUnlockNextStage(), 5);
  EXPECT_TRUE(std::find(events.begin(), events.end(), "Stage_Unlocked_2") == events.end());
  EXPECT_EQ(Saved(), "3_2_");
}

TEST_F(WorldTest, RestartAfterTheThresholdMakesTheEntranceAvailableAgain) {
  // The count is stored with no completed stage, so the entrance has to become available from the
  // restored 2 alone, with no delivery to trigger it.
  platform::Prefs::SetInt(world::SaveManager::kBoxCountKey, 2);
  Load();
  EXPECT_TRUE(Entrance(2)->GetIsEntranceAvailable());
  EXPECT_EQ(Banner(), "DISTRICT 2");
}

// Damaged progress: the world loads, says what it leaves out and keeps every valid part.
TEST_F(WorldTest, DamagedProgressLoadsWhatIsValidAndLogsTheRest) {
  // An Id counts only if a "_" closes it: "2_3" opens stage 2 but not 3, and "garbage" yields no
  // piece at all. Bad pieces between separators are skipped and the reading goes on, so "2__3_"
  // still opens both stages. A negative count becomes 0.
  struct Case {
    const char* completed;  // null: no key
    int count;
    // Stage 1 is in each row, since it is open without being saved.
    std::vector<int> open;  // stages open after the rise
    int last;
    int expectedCount;
    // Null where the row makes no demand on the log.
    const char* logged;
  } cases[] = {
      {"2_x_", 0, {1, 2}, 2, 0, "ignored the piece 'x'"},
      {"2__3_", 1, {1, 2, 3}, 3, 1, "ignored the piece ''"},
      {"9_", 1, {1}, 1, 1, "no stage has the Id 9"},
      {"garbage", 0, {1}, 1, 0, nullptr},
      {"2_3", 0, {1, 2}, 2, 0, nullptr},
      {nullptr, -5, {1}, 1, 0, "CollectedBoxCount holds -5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.completed ? c.completed : "(none)");
    // Each row needs empty preferences and an empty log: the last row relies on the list's key
    // being absent, and a warning left from an earlier row could satisfy the check below.
    platform::Prefs::DeleteAll();
    if (c.completed) platform::Prefs::SetString(world::SaveManager::kCompletedStagesKey, c.completed);
    platform::Prefs::SetInt(world::SaveManager::kBoxCountKey, c.count);
    log.Clear();
    Load();
    Stay(2.f);
    ASSERT_TRUE(TheWorld()->GetIsWorldReady());
    for (int n = 1; n <= 3; ++n) {
      const bool open = std::find(c.open.begin(), c.open.end(), n) != c.open.end();
      EXPECT_EQ(Stage(n)->isUnlocked, open) << "stage " << n;
    }
    EXPECT_EQ(TheWorld()->GetLastOpenedStage(), Stage(c.last));
    EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), c.expectedCount);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, c.logged));
    }
    // Deliveries still count towards the stage in force.
    TheWorld()->AddCurrentBoxCount(TheWorld()->GetBoxCountToUnlockNextStage(), true);
    // Only with stage 1 in force does the entrance to stage 2 come next; in the other rows that
    // stage is already open. The full threshold is added on top of the restored count, so for "9_"
    // it stands at 1 + 2 = 3.
    if (c.last == 1) {
      EXPECT_TRUE(Entrance(2)->GetIsEntranceAvailable());
    }
  }
}

TEST_F(WorldTest, SavingAnIdRewritesTheListFromItsValidIdsOnly) {
  Load();
  world::SaveManager* saves = world::SaveManager::Instance();
  // A new Id goes to the end, one already listed is not added twice, and pieces that are not valid
  // Ids disappear, including an unclosed tail such as the "x" of "2_x".
  struct Case {
    const char* before;
    int id;
    const char* after;
  } cases[] = {{"", 2, "2_"}, {"2_", 3, "2_3_"}, {"2_3_", 2, "2_3_"}, {"2_x", 3, "2_3_"}, {"2_oops_", 4, "2_4_"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    platform::Prefs::SetString(world::SaveManager::kCompletedStagesKey, c.before);
    saves->SaveCompletedStageId(c.id);
    EXPECT_EQ(Saved(), c.after);
  }
}

// A stage counts as completed exactly when the saved list reads it: each number ends at a separator.
TEST_F(WorldTest, AStageIsCompletedWhenTheSavedListReadsIt) {
  Load();
  const world::SaveManager* saves = world::SaveManager::Instance();
  // The Ids that must not be found are those a looser reading would accept: searching the text for
  // "2_" would find it inside "12_", joining digits would make 32 of "3_2_", and an empty piece
  // could pass for 0. A negative number is a valid Id, while "7+" is rejected as a whole rather
  // than read as 7.
  struct Case {
    const char* saved;
    std::vector<int> completed;
    std::vector<int> notCompleted;
  } cases[] = {
      {"", {}, {0, 1, 2}},    {"3_2_", {2, 3}, {1, 23, 32}},
      {"12_", {12}, {1, 2}},  {"2_x_4_", {2, 4}, {0}},
      {"2__3_", {2, 3}, {0}}, {"2_3", {2}, {3}},
      {"-1_", {-1}, {1}},     {"7+_", {}, {7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    platform::Prefs::SetString(world::SaveManager::kCompletedStagesKey, c.saved);
    const std::vector<int> listed = saves->LoadCompeletedStagesAsList();
    // Both ways of asking, the single query and the full list, must agree on the same saved text.
    for (int id : c.completed) {
      EXPECT_TRUE(saves->IsStageCompleted(id)) << id;
      EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
    }
    for (int id : c.notCompleted) {
      EXPECT_FALSE(saves->IsStageCompleted(id)) << id;
      EXPECT_EQ(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
    }
  }
}

TEST_F(WorldTest, OnlyThePlayerUsesAnEntranceAndOnlyAnUnavailableOneRefuses) {
  Load();
  // Something else walks in: nothing at all, even once the entrance is available.
  auto* cart = engine().CreateGameObject("Cart");
  cart->transform()->SetPosition(Vec3(0, 0.5f, 9));
  cart->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
  cart->AddComponent<platform::BoxCollider>()->size = Vec3(0.5f);
  // Moves a body at most 0.08 per frame and lands exactly on the target: from 3 away the fraction
  // is 0.08 / 3, and within 0.08 it is capped at 1. The loop ends before the distance can reach
  // zero in the division, and 200 frames cover up to 16 units, well over the 3 walked here.
  auto walk = [&](platform::GameObject* go, Vec3 to) {
    auto* body = go->GetComponent<platform::Rigidbody>();
    for (int i = 0; i < 200 && platform::Distance(body->position(), to) > 1e-3f; ++i) {
      const Vec3 at = body->position();
      body->MovePosition(at + (to - at) * std::min(1.f, 0.08f / platform::Distance(at, to)));
      Step(1);
    }
  };
  walk(cart, Vec3(0, 0.5f, 12));
  EXPECT_TRUE(events.empty());
  // The cart goes back out so that the next walk enters the entrance afresh, this time with the
  // threshold reached.
  walk(cart, Vec3(0, 0.5f, 9));
  TheWorld()->AddCurrentBoxCount(2, true);
  walk(cart, Vec3(0, 0.5f, 12));
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(Entrance(2)->GetIsEntranceAvailable());
  EXPECT_FALSE(Stage(2)->IsOpening());

  Character who = MakeCharacter(2, 1, Vec3(0, 0.5f, 9));
  WalkTo(who, Vec3(0, 0.5f, 12));
  EXPECT_EQ(events, (std::vector<std::string>{"Stage_Unlocked_2", "Complete_Tutorial"}))
      << "an available entrance opens without refusing first";
  EXPECT_TRUE(Stage(2)->IsOpening());
}

TEST_F(WorldTest, AnEntranceWithoutAStageOpensTheFirstLockedOneLikeAConnectedOne) {
  Load();
  // With no connected stage the entrance has to find its own; stage 1 is open, so the first locked
  // one is stage 2.
  Entrance(2)->connectedStage.Reset();
  TheWorld()->AddCurrentBoxCount(3, true);
  EXPECT_EQ(Banner(), "DISTRICT 2");
  Character who = MakeCharacter(2, 1, Vec3(0, 0.5f, 9));
  WalkTo(who, Vec3(0, 0.5f, 12));
  // All three boxes are cleared, though the threshold was 2: the surplus is not carried over to
  // the next stage.
  EXPECT_EQ(TheWorld()->GetCurrentBoxCount(), 0);
  EXPECT_EQ(BannerState(), "Empty");
  EXPECT_FALSE(Entrance(2)->GetIsEntranceAvailable());
  Stay(2.f);
  EXPECT_TRUE(Stage(2)->isUnlocked);
  EXPECT_EQ(TheWorld()->GetLastOpenedStage(), Stage(2));
  EXPECT_EQ(Saved(), "2_");
}

TEST_F(WorldTest, AWorldWithoutStagesLogsAndDoesNotStart) {
  ExpectErrors();
  Load();
  auto* holder = engine().CreateGameObject("EmptyHolder");
  auto* go = engine().CreateGameObject("World2");
  auto* world = go->AddComponent<world::World>();
  // The holder is set before any frame is stepped, so this second world starts with a holder that
  // exists but has nothing under it.
  world->stagesHolderTrans = platform::Ref<platform::Transform>(holder->transform());
  Step(4);
  EXPECT_FALSE(world->GetIsWorldReady());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "has no stages"));
}

TEST_F(WorldTest, OpeningAnOpenStageChangesNothing) {
  Load();
  // Stage 1 is open from the start but not in the saved list, so going through with the opening
  // would show up as a new entry or an event.
  TheWorld()->UnlockExactlyStage(Stage(1), true);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Debug, "whyyy"));
  EXPECT_EQ(Saved(), "");
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace world_test
