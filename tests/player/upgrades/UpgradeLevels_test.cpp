/*
 * Plays the shipped player template on a flat ground and checks what upgrade rewards do to its
 * walking speed, its number of hands and the items each hand holds. The fixture supplies the
 * ground and a stick that feeds the movement event, and its helpers spawn a character, time a walk
 * and fill the hands. Rewards and characters meet through the saved "upgrades.*" entries in Prefs:
 * a reward raises an entry, and a newly spawned character starts from what is stored. Prefs
 * therefore have to be cleared or set before SpawnPlayer is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "loot/Hand.h"
#include "loot/ItemsConfig.h"
#include "loot/Loot.h"
#include "loot/LootCollector.h"
#include "loot/LootStorage.h"
#include "loot/PlayerHands.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "player/input/GameInputs.h"
#include "player/upgrades/PlayerStrengthUpgradeBehavior.h"
#include "player/upgrades/UpgradeRewards.h"
#include "support/SceneFixture.h"

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// Publishes full deflection along +x every frame while on, as the joystick does.
class StickRight : public platform::Behaviour {
  PT_REFLECT(tests, StickRight)

 public:
  // While this is false, Update still publishes a zero vector each frame, so letting go is an
  // explicit stop, not mere silence.
  bool on = false;
  void Update() override { player::GameInputs::Move.Invoke(on ? Vec2(1, 0) : Vec2(0.f)); }
};

// The shipped character on the shipped configuration, upgraded the way a purchase does it: each
// reward taken raises its bus event.
class UpgradeLevelsTest : public testing_support::SceneTest {
 protected:
  UpgradeLevelsTest() {
    // Resources and ObjectConfig are reached through static calls, so their state can outlive one
    // test; both are reset before anything is loaded.
    platform::Resources::Clear();
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    foundation::ObjectConfig::ResetStatics();
    GameObject* ground = engine().CreateGameObject("Ground");
    // The box is 1 high and centred at -0.5, so its top face lies at y = 0, the height at which
    // SpawnPlayer sets the character down.
    ground->transform()->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<platform::BoxCollider>()->size = Vec3(200, 1, 200);
    ground->tag = "Ground";
    stick = engine().CreateGameObject("Stick")->AddComponent<StickRight>();
  }

  GameObject* SpawnPlayer() {
    GameObject* copy = engine().Instantiate(platform::Resources::LoadTemplate("Templates/Player"));
    copy->transform()->SetPosition(Vec3(0.f));
    Frames(2);
    return copy;
  }

  // Metres covered along +x in one second at full deflection.
  float WalkOneSecond(GameObject* player) {
    // With 60 frames to the second, the distance equals the speed in metres per second. The
    // position is read two frames after release, so any movement in those frames counts too.
    const float from = player->transform()->position().x;
    stick->on = true;
    Frames(60);
    stick->on = false;
    Frames(2);
    return player->transform()->position().x - from;
  }

  // Fills the stack until it refuses, lets every item land and returns each tower's height, in
  // the order of PlayerHands.Hands.
  std::vector<int> FillHands(GameObject* player) {
    auto* collector = player->GetComponent<loot::LootCollector>();
    const Vec3 at = player->transform()->position();
    // The refusal ends the loop, not the bound: the largest case holds 3 * 8 = 24 items, far below
    // 100.
    for (int i = 0; i < 100; ++i) {
      loot::Loot* item = loot::ItemsConfig::Get()->CreateItem("ParcelBox", at + Vec3(0, 1, 0));
      if (!collector->CanAccept(*item)) {
        // Nothing has collected the refused item, so it is removed at once and doesn't stay behind
        // in the scene for the next case.
        engine().DestroyImmediate(item->gameObject());
        break;
      }
      collector->Collect(item);
    }
    Frames(120);
    std::vector<int> heights;
    for (const auto& hand : player->GetComponent<loot::PlayerHands>()->Hands) heights.push_back(hand->Height());
    return heights;
  }

  StickRight* stick = nullptr;
};

// Each case is checked twice: on a character that is alive while the rewards are taken, then on a
// fresh one that has only the saved levels. For {2, 2, 3} the speed is 5 + 2 * 0.5 = 6, strength
// level 2 gives three hands, and each holds 5 + 3 = 8 items.
TEST_F(UpgradeLevelsTest, EachLevelSetsSpeedHandsAndItemsPerHandFromTheTables) {
  // Shipped tables: SpeedLevels 5, 5.5 ... 8.5; StackCapacity 5 + 1 per agility level; three
  // hands mounted front / left + right / left + right + back.
  struct Case {
    // These count rewards taken, not levels reached: 8 speed rewards end at level 7, and 3
    // strength rewards at level 2.
    int speedRewards, strengthRewards, agilityRewards;
    float speed;
    std::vector<std::string> hands;  // PlayerHands.Hands, by mount point
    int perHand;
  } cases[] = {
      {0, 0, 0, 5.f, {"Front"}, 5},
      {1, 0, 0, 5.5f, {"Front"}, 5},
      {5, 0, 0, 7.5f, {"Front"}, 5},
      {7, 0, 0, 8.5f, {"Front"}, 5},
      {8, 0, 0, 8.5f, {"Front"}, 5},  // one past the table: the last level stays
      {0, 1, 0, 5.f, {"Right", "Left"}, 5},
      {0, 0, 2, 5.f, {"Front"}, 7},
      {2, 2, 3, 6.f, {"Back", "Right", "Left"}, 8},
      {0, 3, 1, 5.f, {"Back", "Right", "Left"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.speedRewards) + " speed, " + std::to_string(c.strengthRewards) + " strength, " +
                 std::to_string(c.agilityRewards) + " agility");
    // Levels add up in Prefs, so without this each case would start from the levels of the one
    // before it.
    platform::Prefs::DeleteAll();
    GameObject* player = SpawnPlayer();
    for (int i = 0; i < c.speedRewards; ++i) player::PlayerSpeedUpgrade().TakeReward();
    for (int i = 0; i < c.strengthRewards; ++i) player::PlayerStrengthUpgrade().TakeReward();
    for (int i = 0; i < c.agilityRewards; ++i) player::PlayerAgilityUpgrade().TakeReward();

    // Three percent is at most 0.255 here, about half of the 0.5 step between levels, so a
    // neighbouring level can't pass.
    EXPECT_NEAR(WalkOneSecond(player), c.speed, c.speed * 0.03f);
    auto* hands = player->GetComponent<loot::PlayerHands>();
    std::vector<std::string> mounts;
    for (const auto& hand : hands->Hands) mounts.push_back(hand->transform()->parent()->gameObject()->name);
    EXPECT_EQ(mounts, c.hands);
    int activeHands = 0;
    // Inactive hands are fetched as well and then filtered, which finds a hand that is missing
    // from Hands but was left switched on.
    for (loot::Hand* hand : player->GetComponentsInChildren<loot::Hand>(true))
      activeHands += hand->gameObject()->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(activeHands, static_cast<int>(c.hands.size())) << "the other hands are put away";
    EXPECT_EQ(FillHands(player), std::vector<int>(c.hands.size(), c.perHand));

    // A new character (the next start) applies the saved levels again.
    engine().DestroyImmediate(player);
    GameObject* again = SpawnPlayer();
    EXPECT_EQ(again->GetComponent<loot::PlayerHands>()->Count(), static_cast<int>(c.hands.size()));
    // Capacity is the total over all hands, for example 3 * 8 = 24.
    EXPECT_EQ(again->GetComponent<loot::LootCollector>()->Storage()->Capacity(),
              static_cast<int>(c.hands.size()) * c.perHand);
    EXPECT_NEAR(WalkOneSecond(again), c.speed, c.speed * 0.03f);
    engine().DestroyImmediate(again);
  }
  // Prefs are cleared only at the start of a case, so they still hold the levels of the last one,
  // {0, 3, 1}.
  EXPECT_EQ(platform::Prefs::GetInt("upgrades.PlayerSpeed"), 0) << "the last case bought no speed";
  EXPECT_EQ(platform::Prefs::GetInt("upgrades.PlayerStrength"), 2) << "three strength rewards stop at the last level";
  EXPECT_EQ(platform::Prefs::GetInt("upgrades.PlayerAgility"), 1);
}

// Speed 99 acts as level 7 and strength -4 as level 0, while agility 2 is in range and gives 5 + 2
// = 7 items in the single hand.
TEST_F(UpgradeLevelsTest, SavedLevelsOutsideTheTablesAreAppliedAsTheNearestLevelAndKept) {
  platform::Prefs::SetInt("upgrades.PlayerSpeed", 99);
  platform::Prefs::SetInt("upgrades.PlayerStrength", -4);
  platform::Prefs::SetInt("upgrades.PlayerAgility", 2);
  GameObject* player = SpawnPlayer();
  EXPECT_NEAR(WalkOneSecond(player), 8.5f, 0.2f);
  EXPECT_EQ(player->GetComponent<loot::PlayerHands>()->Count(), 1);
  EXPECT_EQ(player->GetComponent<loot::LootCollector>()->Storage()->Capacity(), 7);
  EXPECT_EQ(platform::Prefs::GetInt("upgrades.PlayerSpeed"), 99) << "saved progress is never rewritten downwards";
  bool warned = false;
  for (const auto& m : log.Messages(platform::LogLevel::Warning))
    warned = warned || m.find("\"upgrades.PlayerSpeed\" is outside levels 0..7") != std::string::npos;
  EXPECT_TRUE(warned);

  player::PlayerSpeedUpgrade().TakeReward();  // already past the last level: nothing
  EXPECT_EQ(platform::Prefs::GetInt("upgrades.PlayerSpeed"), 99);
  player::PlayerStrengthUpgrade().TakeReward();  // from the level in use, 0
  // Counting starts from the applied level, so the stored -4 becomes 1 and not -3.
  EXPECT_EQ(platform::Prefs::GetInt("upgrades.PlayerStrength"), 1);
  EXPECT_EQ(player->GetComponent<loot::PlayerHands>()->Count(), 2);
  // Two hands of 7 items each.
  EXPECT_EQ(player->GetComponent<loot::LootCollector>()->Storage()->Capacity(), 14);
}

}  // namespace
