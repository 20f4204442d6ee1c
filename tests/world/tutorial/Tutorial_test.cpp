#include "world/tutorial/Tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/EventManager.h"
#include "loot/LootCollector.h"
#include "loot/LootSender.h"
#include "loot/Pallet.h"
#include "meta/unlocks/MonoUnlock.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "spawning/SpawnFixture.h"
#include "world/tutorial/CollectingTutorial.h"

namespace {

// The collecting tutorial over a real pallet (its producer bound to a catalogue entry) and a
// carried stack of four ("Hands"); items reach the stack the way the game moves them, through
// the pallet's sender. The gate is the tutorial's lock; "Count" shows the filling.
class TutorialTest : public spawning_test::SpawnTest {
 protected:
  TutorialTest() {
    for (const char* key : {"Tutorial_Started", "Show_NPC1"}) {
      const std::string name = key;
      _handles.push_back(
          foundation::EventManager::Add(name, foundation::NoArgAction([this, name] { events.push_back(name); })));
    }
  }

  static std::string HandsAndPallet() {
    return R"(
      { "name": "Hands", "components": [
          { "type": "LootStorage", "Parameters": { "Capacity": 4 } },
          { "type": "LootCollector", "_storage": { "ref": "Hands" } } ] },
      { "name": "Pallet", "components": [
          { "type": "LootStorage", "Parameters": { "Capacity": 4 }, "Callbacks": { "_onItemRemoved": [
              { "target": "Pallet", "component": "ItemSpawnInstructor", "method": "OnItemCollected" } ] } },
          { "type": "Pallet" },
          { "type": "LootSender", "_storage": { "ref": "Pallet" } },
          { "type": "InfiniteSpawnContainer" },
          { "type": "Spawner" },
          { "type": "SpawnControl", "_autoStart": true, "ParameterProvider": {
              "type": "ItemStorageSpawnPointProvider", "_storage": { "ref": "Pallet" },
              "_points": [ { "ref": "Pallet/P0" }, { "ref": "Pallet/P1" }, { "ref": "Pallet/P2" }, { "ref": "Pallet/P3" } ] } },
          { "type": "IntervalSpawn" },
          { "type": "ItemSpawnInstructor", "_spawnerId": "Pallet_Orange", "_pallet": { "ref": "Pallet" },
            "_spawnController": { "ref": "Pallet" }, "_spawn": { "ref": "Pallet" } } ],
        "children": [ { "name": "P0" }, { "name": "P1", "transform": { "position": [0, 0.5, 0] } },
                      { "name": "P2", "transform": { "position": [0, 1, 0] } },
                      { "name": "P3", "transform": { "position": [0, 1.5, 0] } } ] })";
  }
  static std::string TutorialObjects() {
    return R"(
      { "name": "Gate", "components": [ { "type": "MonoUnlock", "LockAtStart": true } ] },
      { "name": "Count", "components": [ { "type": "Text", "text": "-" },
          { "type": "RangeTextView", "_textComponent": { "ref": "Count" } } ] },
      { "name": "Tutorial", "components": [ { "type": "Tutorial" },
          { "type": "CollectingTutorial", "_spawnInstructor": { "ref": "Pallet" }, "_storage": { "ref": "Hands" },
            "_locker": { "ref": "Gate" }, "_rangeView": { "ref": "Count" } } ] })";
  }
  // The tutorial's objects before or after the pallet: the pallet's producer is set up when its
  // object is created, so it may have announced that before the tutorial exists.
  void BuildAll(bool tutorialFirst) {
    Build("[" +
          (tutorialFirst ? TutorialObjects() + "," + HandsAndPallet() : HandsAndPallet() + "," + TutorialObjects()) +
          "]");
  }

  // The first frames: the gate takes its state 0.1 s after the start.
  void Settle() { Frames(12); }
  // Waits for the pallet to fill, then hands `count` items over one by one.
  void Collect(int count) {
    for (int i = 0; i < 180 && Get<loot::Pallet>("Pallet")->Storage()->Quantity() < count; ++i) Frames(1);
    for (int i = 0; i < count; ++i) {
      Get<loot::LootSender>("Pallet")->RequestSend(Get<loot::LootCollector>("Hands"));
      Frames(60);
    }
  }
  bool GateLocked() { return Get<meta::MonoUnlock>("Gate")->IsLocked(); }
  std::string Count() { return Get<platform::Text>("Count")->text; }
  world::Tutorial* Core() { return Get<world::Tutorial>("Tutorial"); }

  std::vector<std::string> events;

 private:
  std::vector<foundation::DisposeHandle> _handles;
};

class FirstRunTutorialTest : public TutorialTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FirstRunTutorialTest, FullHandsOpenTheGateAndPointOutTheFirstTownsperson) {
  ASSERT_FALSE(world::Tutorial::Completed());
  BuildAll(GetParam());
  EXPECT_EQ(events, std::vector<std::string>{"Tutorial_Started"}) << "the pallet's producer began it";
  EXPECT_TRUE(Core()->IsStarted);
  Settle();
  EXPECT_TRUE(GateLocked()) << "locked 0.1 s after start";
  EXPECT_EQ(Count(), "0/4");

  Collect(3);
  EXPECT_EQ(Count(), "3/4");
  EXPECT_TRUE(GateLocked());
  EXPECT_EQ(events.size(), 1u);

  Collect(1);
  EXPECT_EQ(Count(), "4/4");
  EXPECT_FALSE(GateLocked());
  EXPECT_EQ(events, (std::vector<std::string>{"Tutorial_Started", "Show_NPC1"}));
  EXPECT_FALSE(world::Tutorial::Completed()) << "completing it is the scene's call";

  Core()->Complete();
  EXPECT_FALSE(Core()->IsStarted);
  EXPECT_EQ(platform::Prefs::GetInt("tutorial.State", 0), 1);
  EXPECT_FALSE(GateLocked());
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, FirstRunTutorialTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TutorialFirst" : "PalletFirst"; });

TEST_F(TutorialTest, ACompletedTutorialDoesNotBeginAgainAndItsGateOpensAfterATenthOfASecond) {
  platform::Prefs::SetInt("tutorial.State", 1);
  BuildAll(false);
  EXPECT_TRUE(events.empty()) << "no second \"Tutorial_Started\"";
  EXPECT_FALSE(Core()->IsStarted);
  Frames(3);
  EXPECT_TRUE(GateLocked()) << "the gate's own first frame locks it";
  Settle();
  EXPECT_FALSE(GateLocked());

  Collect(4);
  EXPECT_EQ(Count(), "-") << "a tutorial that has not begun shows nothing";
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(GateLocked());
}

// Hands already full when the tutorial begins: the gate opens at once and the delayed start-up
// lock leaves it open.
TEST_F(TutorialTest, HandsFullBeforeTheTutorialBeginsOpenTheGateForGood) {
  Build("[" + HandsAndPallet() + "]");
  Collect(4);
  Build("[" + TutorialObjects() + "]");
  EXPECT_EQ(events, (std::vector<std::string>{"Tutorial_Started", "Show_NPC1"}));
  EXPECT_EQ(Count(), "4/4");
  Settle();
  EXPECT_FALSE(GateLocked());
}

TEST_F(TutorialTest, CompletingBeforeTheHandsAreFullOpensTheGateAndStoresIt) {
  BuildAll(false);
  Settle();
  Collect(1);
  ASSERT_TRUE(GateLocked());
  Core()->Complete();
  EXPECT_FALSE(GateLocked());
  EXPECT_TRUE(world::Tutorial::Completed());
  Collect(3);
  EXPECT_EQ(Count(), "1/4") << "an ended tutorial follows the stack no more";
  EXPECT_EQ(events, std::vector<std::string>{"Tutorial_Started"});
}

}  // namespace
