#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loot/LootSaller.h"
#include "loot/currency/CurrencyPayout.h"
#include "platform/ui/Image.h"
#include "spawning/SingleSpawnPointProvider.h"
#include "spawning/SpawnContainer.h"
#include "spawning/SpawnControl.h"
#include "spawning/Spawner.h"
#include "world/HousesFixture.h"

namespace world_test {
namespace {

using platform::Vec3;

constexpr Vec3 kInZone(0, 0.5f, 7);
constexpr Vec3 kOutside(-6, 0.5f, 0);

// What the player pays is exactly what the house is credited, never more than either side has:
// payments of up to 10 while there is money and price left, the last one only the rest.
TEST_F(HousesTest, PaymentsMoveExactlyWhatIsOwedOrHeldFromTheBalanceToTheHouse) {
  struct Case {
    int balance;
    int balanceAfter;
    const char* label;  // what is still to pay, "" once bought
    bool bought;
  } cases[] = {
      {35, 0, "65", false},  // 10, 10, 10, then the 5 left
      {95, 0, "5", false},   // nine payments of 10, then 5
      {0, 0, "100", false},  // nothing to pay with: no credit either
      {250, 150, "", true},  // ten payments, then the house
      {105, 5, "", true},    // the tenth payment completes the price
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("balance " + std::to_string(c.balance));
    platform::Prefs::DeleteAll();
    SaveGold(c.balance);
    Load();
    EXPECT_EQ(Label(), "100");
    Character who = MakeCharacter(4, 1, kOutside);
    WalkTo(who, kInZone);
    Stay(4.f);
    EXPECT_EQ(Gold()->Count(), c.balanceAfter);
    EXPECT_EQ(Lot()->receivedMoneyCount, c.balance - c.balanceAfter);
    EXPECT_EQ(Label(), c.label);
    EXPECT_EQ(!LotHouse()->GetIsLocked(), c.bought);
    EXPECT_EQ(platform::Prefs::GetInt("House_received", -1), c.balance == 0 ? -1 : c.balance - c.balanceAfter)
        << "every payment is saved as it is made";
    EXPECT_EQ(platform::Prefs::HasKey("House_completed"), c.bought);
    who.go->SetActive(false);
  }
}

// The first payment comes a second after stepping in, then one every 0.2 s; stepping out
// between two payments keeps what was paid and makes the next visit wait the full second again.
TEST_F(HousesTest, PaymentsStartAfterASecondInTheZoneAndTheWaitStartsAgainOnEachVisit) {
  SaveGold(80);
  Load();
  constexpr Vec3 kEdge(0, 0.5f, 6.2f), kOut(0, 0.5f, 5.f);
  constexpr float kQuick = 20.f;  // in or out within two frames
  Character who = MakeCharacter(4, 1, kOut);
  WalkTo(who, kEdge, kQuick);
  Stay(1.1f);
  EXPECT_EQ(Gold()->Count(), 80) << "still the first wait";
  Stay(0.2f);
  EXPECT_EQ(Gold()->Count(), 70);
  Stay(0.2f);
  EXPECT_EQ(Gold()->Count(), 60);
  WalkTo(who, kOut, kQuick);
  Stay(1.f);
  EXPECT_EQ(Gold()->Count(), 60);
  EXPECT_EQ(Label(), "80");
  WalkTo(who, kEdge, kQuick);
  Stay(1.1f);
  EXPECT_EQ(Gold()->Count(), 60) << "the wait started again";
  Stay(0.2f);
  EXPECT_EQ(Gold()->Count(), 50);
  EXPECT_EQ(Label(), "70");
}

// Coins that reach the counter while the character stands in the zone with an empty purse pay
// for the house without stepping out and back in.
TEST_F(HousesTest, CoinsArrivingWhileTheCharacterStandsInTheZonePayForTheHouse) {
  SaveGold(0);
  Load();
  Character who = MakeCharacter(4, 1, kOutside);
  WalkTo(who, kInZone);
  Stay(2.f);
  ASSERT_EQ(Gold()->Count(), 0);
  EXPECT_EQ(Label(), "100");

  // A sale point far away pays out two coins of 60; they fly to the counter on their own.
  platform::GameObject* payer = engine().CreateGameObject("Payer");
  payer->SetActive(false);
  payer->transform()->SetPosition(Vec3(-8, 0.5f, -8));
  payer->AddComponent<spawning::InfiniteSpawnContainer>()->Templates = {"Templates/Loot/Coin"};
  payer->AddComponent<spawning::Spawner>();
  auto* control = payer->AddComponent<spawning::SpawnControl>();
  auto provider = std::make_unique<spawning::SingleSpawnPointProvider>();
  provider->SetSpawnPoint(payer->transform());
  control->ParameterProvider.reset(std::move(provider));
  auto* payout = payer->AddComponent<loot::CurrencyPayout>();
  payout->SetReward("Templates/Loot/Coin");
  payout->SetSpawner(control);
  auto* saller = payer->AddComponent<loot::LootSaller>();
  saller->SetPayout(payout);
  payer->SetActive(true);
  saller->SaleByPrice(2, 120);
  Stay(5.5f);
  ASSERT_GT(Gold()->Count(), 0) << "the coins have arrived";
  Stay(3.f);
  EXPECT_FALSE(LotHouse()->GetIsLocked()) << "bought while standing";
  EXPECT_EQ(Gold()->Count(), 20);
}

// Bought: the house rises into place behind its zone and pops, the zone goes, its resident
// appears and pays 4 coins of 4 once. A new run finds it open in place and nobody pays again.
TEST_F(HousesTest, ABoughtHouseStaysOpenAfterARestartAndItsResidentPaysOnlyOnce) {
  SaveGold(130);
  Load();
  platform::GameObject* resident = Find("Stages/Stage1/Lot/House/Resident");
  EXPECT_FALSE(resident->activeSelf());
  EXPECT_NEAR(LotHouse()->transform()->position().y, -15.f, 1e-4f);
  Character who = MakeCharacter(4, 1, kOutside);
  WalkTo(who, kInZone);
  Stay(3.2f);
  ASSERT_FALSE(LotHouse()->GetIsLocked());
  EXPECT_EQ(Gold()->Count(), 30);
  WalkTo(who, kOutside);
  Stay(1.5f);
  EXPECT_NEAR(glm::length(LotHouse()->transform()->localPosition()), 0.f, 1e-4f);
  EXPECT_NEAR(LotHouse()->transform()->position().y, 0.f, 1e-4f);
  EXPECT_NEAR(Find("Stages/Stage1/Lot/House/Model")->transform()->localScale().y, 1.f, 1e-4f) << "the pop is over";
  EXPECT_FALSE(Find("Stages/Stage1/Lot/Zone")->activeSelf());
  EXPECT_FALSE(Find("Stages/Stage1/Lot")->GetComponent<platform::BoxCollider>()->enabled());
  EXPECT_TRUE(resident->activeSelf());
  EXPECT_EQ(CoinsLying(), 4);
  Stay(6.f);
  EXPECT_EQ(CoinsLying(), 0) << "the coins went to the counter on their own";
  EXPECT_EQ(Gold()->Count(), 30 + 16);

  Restart();
  Stay(1.f);
  EXPECT_FALSE(LotHouse()->GetIsLocked());
  EXPECT_NEAR(glm::length(LotHouse()->transform()->position() - Vec3(0, 0, 10)), 0.f, 1e-4f);
  EXPECT_TRUE(Find("Stages/Stage1/Lot/House/Resident")->activeSelf());
  EXPECT_FALSE(Find("Stages/Stage1/Lot/Zone")->activeSelf());
  EXPECT_EQ(Label(), "");
  Character again = MakeCharacter(4, 1, kOutside);
  WalkTo(again, kInZone);
  Stay(6.f);
  EXPECT_EQ(CoinsLying(), 0);
  EXPECT_EQ(Gold()->Count(), 46) << "neither the zone nor the resident took or paid anything";
}

// What was paid into an unfinished purchase is still there in the next run, on both sides.
TEST_F(HousesTest, AnUnfinishedPurchaseGoesOnFromWhereItStoppedAfterARestart) {
  SaveGold(35);
  Load();
  Character who = MakeCharacter(4, 1, kOutside);
  WalkTo(who, kInZone);
  Stay(3.f);
  ASSERT_EQ(Gold()->Count(), 0);
  Restart();
  EXPECT_EQ(Label(), "65");
  EXPECT_EQ(Lot()->receivedMoneyCount, 35);
  EXPECT_EQ(Gold()->Count(), 0);
  EXPECT_TRUE(LotHouse()->GetIsLocked());
}

// Damaged saved credit is read into the range the price allows and said so.
TEST_F(HousesTest, ASavedCreditOutOfRangeIsClampedAndLogged) {
  struct Case {
    int saved;
    const char* label;
  } cases[] = {{-20, "100"}, {400, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    platform::Prefs::DeleteAll();
    platform::Prefs::SetInt("House_received", c.saved);
    log.Clear();
    Load();
    EXPECT_EQ(Label(), c.label);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "House_received holds " + std::to_string(c.saved)));
  }
}

}  // namespace
}  // namespace world_test

namespace world_test {
namespace {

// The shipped lot with its locked house: the label over the zone shows the price beside a coin
// and counts down with every payment the character makes by standing in the zone.
TEST_F(HousesTest, TheShippedLotsLabelCountsThePriceDownAsItIsPaid) {
  platform::Prefs::SetInt("Currency.Coins", 35);
  Load();
  platform::Resources::SetContentRoot(PT_CONTENT_DIR);
  const platform::GameObject* lotPrefab = platform::Resources::LoadTemplate("Templates/World/HouseLot");
  const platform::GameObject* housePrefab = platform::Resources::LoadTemplate("Templates/World/LockedHouse");
  platform::Resources::SetContentRoot(testing_support::TestContentDir());
  ASSERT_TRUE(lotPrefab && housePrefab);
  platform::GameObject* lotGo = engine().Instantiate(lotPrefab);
  lotGo->transform()->SetPosition(Vec3(20, 0, 0));
  platform::GameObject* houseGo = engine().Instantiate(housePrefab, lotGo->transform());
  auto* lot = lotGo->GetComponent<world::HouseBuyZoneTrigger>();
  lot->houseToUnlock = platform::Ref<world::House>(houseGo->GetComponent<world::House>());
  Step(2);
  const platform::Text* price =
      lotGo->transform()->Find("Zone/Label/Canvas/Price")->gameObject()->GetComponent<platform::Text>();
  const platform::Image* icon =
      lotGo->transform()->Find("Zone/Label/Canvas/Icon")->gameObject()->GetComponent<platform::Image>();
  EXPECT_EQ(price->text, "100");
  ASSERT_NE(icon->GetSprite(), nullptr);
  EXPECT_EQ(icon->GetSprite()->name, "Coin");

  std::vector<std::string> shown{price->text};
  everyFrame = [&] {
    if (price->text != shown.back()) shown.push_back(price->text);
  };
  Character who = MakeCharacter(4, 1, Vec3(20, 0.5f, -8));
  WalkTo(who, Vec3(20, 0.5f, -3.6f));
  Stay(3.f);
  EXPECT_EQ(shown, (std::vector<std::string>{"100", "90", "80", "70", "65"}));
  EXPECT_TRUE(houseGo->GetComponent<world::House>()->GetIsLocked());
}

}  // namespace
}  // namespace world_test
