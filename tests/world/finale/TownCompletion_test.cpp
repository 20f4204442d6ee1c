#include "world/finale/TownCompletion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/EventManager.h"
#include "world/HousesFixture.h"
#include "world/finale/Confetti.h"

namespace world_test {
namespace {

using platform::Vec3;

constexpr Vec3 kStart(-10, 0.5f, 0);
constexpr Vec3 kAtPallet(-6, 0.5f, 0);
constexpr Vec3 kInLotZone(0, 0.5f, 7);
constexpr Vec3 kInSiteZone(0, 0.5f, 27);

// tests/data/content/Scenes/Finale: the houses scene with a TownCompletion watching the lot's
// "House" and stage 2's "BuiltHouse"; completing runs the confetti, finishing switches on "Mark".
class TownCompletionTest : public HousesTest {
 protected:
  TownCompletionTest() { scene = "Finale"; }

  void Load() {
    HousesTest::Load();
    _heard = foundation::EventManager::Add(world::TownCompletion::kCompletedEvent,
                                           foundation::NoArgAction([this] { ++heard; }));
  }
  void Restart() {
    heard = 0;
    HousesTest::Restart();
    Load();
  }
  world::TownCompletion* Completion() { return Find("Finale")->GetComponent<world::TownCompletion>(); }
  world::Confetti* Confetti() { return Find("Finale/Confetti")->GetComponent<world::Confetti>(); }
  bool Marked() { return Find("Mark")->activeSelf(); }

  void BuyTheHouse() {
    Character who = MakeCharacter(4, 1, kStart);
    WalkTo(who, kInLotZone);
    Stay(4.f);
    WalkTo(who, kStart);
    who.go->SetActive(false);
  }
  void BuildTheSite() {
    Character who = MakeCharacter(8, 1, kStart);
    MakePallet(Vec3(-6, 0, 0), 8);
    WalkTo(who, kAtPallet);
    Stay(2.1f);
    WalkTo(who, kInSiteZone);
    Stay(3.f);
    WalkTo(who, kStart);
  }

  int heard = 0;

 private:
  foundation::DisposeHandle _heard;
};

// The town is complete only once every watched house stands, whichever comes last; then it
// stores the key, raises the event once, celebrates (the confetti falls for its duration of real
// time and goes) and shows the mark. A restart shows the mark again without any celebration.
TEST_F(TownCompletionTest, EveryHouseStandingCompletesTheTownOnceAndARestartOnlyShowsItFinished) {
  Stage2OpenedBefore();
  SaveGold(150);
  Load();
  Stay(2.f);
  EXPECT_FALSE(Completion()->AllHousesStand());

  BuyTheHouse();
  EXPECT_TRUE(platform::Prefs::HasKey("House_completed"));
  Stay(1.f);
  EXPECT_FALSE(Completion()->IsCompleted()) << "the site's house still stands below ground";
  EXPECT_FALSE(platform::Prefs::HasKey(std::string(world::TownCompletion::kCompletedKey)));
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(Marked());

  BuildTheSite();
  EXPECT_TRUE(Completion()->IsCompleted());
  EXPECT_EQ(platform::Prefs::GetInt(std::string(world::TownCompletion::kCompletedKey), 0), 1);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(Marked());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no game screen to open 'TownCompletePopup'"));
  Stay(4.f);
  EXPECT_EQ(heard, 1) << "raised once";
  EXPECT_FALSE(Confetti()->IsPlaying());
  EXPECT_FALSE(Find("Finale/Confetti")->activeSelf()) << "the shower is over";

  Restart();
  Stay(3.f);
  EXPECT_TRUE(Completion()->IsCompleted());
  EXPECT_TRUE(Marked());
  EXPECT_EQ(heard, 0) << "a finished town is not announced again";
  EXPECT_FALSE(Find("Finale/Confetti")->activeSelf());
  EXPECT_FALSE(Confetti()->IsPlaying());
}

// The confetti shower: every piece starts high above the ground round where the character stands,
// comes down at least 0.7 x its fall speed, never below the ground, and the shower goes after its
// duration.
TEST_F(TownCompletionTest, ConfettiFallsRoundTheCharacterAndEndsAfterItsDuration) {
  Load();
  Character who = MakeCharacter(4, 1, Vec3(3, 0.5f, 5));
  Stay(0.5f);
  Confetti()->Play();
  platform::Transform* shower = Find("Finale/Confetti")->transform();
  EXPECT_NEAR(shower->position().x, 3.f, 0.1f);
  EXPECT_NEAR(shower->position().z, 5.f, 0.1f);
  std::vector<float> heights;
  for (platform::Transform* piece : shower->children()) {
    heights.push_back(piece->localPosition().y);
    EXPECT_GE(heights.back(), 2.9f);
    EXPECT_LE(std::abs(piece->localPosition().z), 4.f);
  }
  Stay(2.f);
  EXPECT_TRUE(Confetti()->IsPlaying());
  std::size_t i = 0;
  for (platform::Transform* piece : shower->children()) {
    const float y = piece->localPosition().y;
    EXPECT_GE(y, 0.f);
    EXPECT_TRUE(y < 0.05f || y <= heights[i] - 2.f * 0.7f * 2.f + 0.1f) << "piece " << i << " at " << y;
    ++i;
  }
  Stay(1.1f);
  Stay(0.2f);
  EXPECT_FALSE(Confetti()->IsPlaying());
  EXPECT_FALSE(Find("Finale/Confetti")->activeSelf());
  who.go->SetActive(false);
}

}  // namespace
}  // namespace world_test
