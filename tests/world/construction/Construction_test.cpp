#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/HousesFixture.h"

namespace world_test {
namespace {

using platform::Vec3;

constexpr Vec3 kStart(-10, 0.5f, 0);
constexpr Vec3 kAtPallet(-6, 0.5f, 0);
constexpr Vec3 kInSiteZone(0, 0.5f, 27);  // stage 2's site, once the stage is in place
constexpr Vec3 kInWreckZone(-14, 0.5f, 7);
const std::string kSite = "Stages/Stage2/Site";
const std::string kWreck = "Stages/Stage1/Wreck";

class ConstructionTest : public HousesTest {
 protected:
  // A character carrying `count` test boxes from a pallet by the start.
  Character Loaded(int count) {
    Character who = MakeCharacter(count, 1, kStart);
    MakePallet(Vec3(-6, 0, 0), count);
    WalkTo(who, kAtPallet);
    Stay(0.2f * static_cast<float>(count) + 0.5f);
    EXPECT_EQ(who.stack->Quantity(), count);
    return who;
  }
  // Waits in the zone until the stack stops shrinking and every thrown item has landed.
  void Deliver(const Character& who, Vec3 zone) {
    WalkTo(who, zone);
    Stay(3.f);
  }
};

// Eight boxes build the house: the counter counts them, each lands as an element, the house
// rises to the site's ground when the last has landed, its resident appears and pays, the
// zone goes and the ninth box stays in the hands. The next run finds it built and takes nothing.
TEST_F(ConstructionTest, ASiteBuiltFromDeliveriesStaysBuiltAfterARestartAndTakesNothingMore) {
  Stage2OpenedBefore();
  Load();
  Stay(2.f);
  EXPECT_EQ(Counter(kSite), "0 / 8");
  EXPECT_TRUE(BuiltHouse()->GetIsLocked());
  EXPECT_FALSE(Find(kSite + "/BuiltHouse/Resident")->activeSelf());

  Character who = Loaded(9);
  Deliver(who, kInSiteZone);
  EXPECT_EQ(who.stack->Quantity(), 1);
  EXPECT_EQ(BuildSite()->LootStorage()->Quantity(), 8);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "builded"));
  EXPECT_TRUE(BuildSite()->IsWorkDone());
  EXPECT_FALSE(Find(kSite + "/Counter")->activeSelf());
  EXPECT_FALSE(Find(kSite + "/Zone")->activeSelf());
  EXPECT_FALSE(BuiltHouse()->GetIsLocked());
  EXPECT_NEAR(glm::length(BuiltHouse()->transform()->position() - Vec3(0, 0, 30)), 0.f, 1e-4f);
  EXPECT_TRUE(Find(kSite + "/BuiltHouse/Resident")->activeSelf());
  EXPECT_EQ(CoinsLying(), 4);
  EXPECT_TRUE(platform::Prefs::HasKey("BuiltHouse_completed"));
  EXPECT_EQ(platform::Prefs::GetInt("Site_built", -1), 8);
  WalkTo(who, kStart);
  Stay(6.f);
  const int gold = Gold()->Count();

  Restart();
  Stay(3.f);
  EXPECT_TRUE(BuildSite()->IsWorkDone());
  EXPECT_FALSE(BuiltHouse()->GetIsLocked());
  EXPECT_NEAR(glm::length(BuiltHouse()->transform()->position() - Vec3(0, 0, 30)), 0.f, 1e-4f);
  EXPECT_TRUE(Find(kSite + "/BuiltHouse/Resident")->activeSelf());
  EXPECT_FALSE(Find(kSite + "/Counter")->activeSelf());
  EXPECT_EQ(CoinsLying(), 0) << "the resident paid in the first run";
  Character again = Loaded(3);
  Deliver(again, kInSiteZone);
  EXPECT_EQ(again.stack->Quantity(), 3) << "a built site takes no more items";
  EXPECT_EQ(BuildSite()->LootStorage()->Quantity(), 0);
  Stay(6.f);
  EXPECT_EQ(Gold()->Count(), gold);
  EXPECT_NEAR(glm::length(BuiltHouse()->transform()->position() - Vec3(0, 0, 30)), 0.f, 1e-4f) << "still in place";
}

// Part of the building is saved too: the next run shows it and needs only the rest.
TEST_F(ConstructionTest, APartlyBuiltSiteGoesOnFromItsSavedElementsAfterARestart) {
  Stage2OpenedBefore();
  Load();
  Stay(2.f);
  Character who = Loaded(3);
  Deliver(who, kInSiteZone);
  EXPECT_EQ(Counter(kSite), "3 / 8");
  EXPECT_TRUE(BuiltHouse()->GetIsLocked());

  Restart();
  Stay(3.f);
  EXPECT_EQ(Counter(kSite), "3 / 8");
  EXPECT_EQ(BuildSite()->LootStorage()->Capacity(), 5);
  EXPECT_TRUE(BuiltHouse()->GetIsLocked());
  EXPECT_NEAR(BuiltHouse()->transform()->position().y, -15.f, 1e-4f) << "a house locked again stays one level down";
  Character again = Loaded(7);
  Deliver(again, kInSiteZone);
  EXPECT_EQ(again.stack->Quantity(), 2);
  EXPECT_TRUE(BuildSite()->IsWorkDone());
  EXPECT_FALSE(BuiltHouse()->GetIsLocked());
  EXPECT_NEAR(BuiltHouse()->transform()->position().y, 0.f, 1e-4f);
}

// A demolition site loses one element per item, with a burst each time; the fifth item leaves
// it empty and the site that replaces it takes its place, in this run and the next.
TEST_F(ConstructionTest, ADemolitionSiteNeedsOneItemPerElementAndThenGivesWayToTheNextSite) {
  Load();
  EXPECT_EQ(Counter(kWreck), "0 / 5");
  EXPECT_FALSE(Find("Stages/Stage1/NextSite")->activeSelf());
  auto* explosion = Find(kWreck + "/Explosion")->GetComponent<world::PuffEffect>();
  Character who = MakeCharacter(6, 1, kStart);
  MakePallet(Vec3(-6, 0, 0), 6);
  WalkTo(who, kAtPallet);
  Stay(2.f);
  WalkTo(who, kInWreckZone);
  std::vector<std::string> counts{Counter(kWreck)};
  bool burst = false;
  for (int i = 0; i < 150 && Find(kWreck); ++i) {
    burst = burst || explosion->IsPlaying();
    Step(1);
    if (Find(kWreck) && Counter(kWreck) != counts.back()) counts.push_back(Counter(kWreck));
  }
  EXPECT_TRUE(burst);
  EXPECT_EQ(counts, (std::vector<std::string>{"0 / 5", "1 / 5", "2 / 5", "3 / 5", "4 / 5"}));
  EXPECT_EQ(Find(kWreck), nullptr);
  EXPECT_EQ(who.stack->Quantity(), 1);
  platform::GameObject* next = Find("Stages/Stage1/NextSite");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->activeSelf());
  Step(2);
  EXPECT_EQ(Counter("Stages/Stage1/NextSite"), "0 / 3");

  Restart();
  EXPECT_EQ(Find(kWreck), nullptr);
  ASSERT_NE(Find("Stages/Stage1/NextSite"), nullptr);
  EXPECT_TRUE(Find("Stages/Stage1/NextSite")->activeSelf());
}

}  // namespace
}  // namespace world_test
