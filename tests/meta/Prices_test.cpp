/*
 * Tests the shop's economy: prices that are checked and paid, rewards that are given, and products
 * that join one of each. Prices act on shared currency assets, whose change listeners write a
 * journal, so the tests can compare both the amounts and the order of payments and rewards. A
 * price answers IsCanBuy and pays in Buy as two separate steps; a product's TryBuy puts the check,
 * the payment and the reward together. Skins add a second reason to refuse, since one that is
 * already open counts as locked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/GameEventListeners.h"
#include "foundation/events/EventManager.h"
#include "foundation/prefs/PlayerStats.h"
#include "meta/ChestReward.h"
#include "meta/CurrencyPrice.h"
#include "meta/CurrencyReward.h"
#include "meta/CustomEventReward.h"
#include "meta/Free.h"
#include "meta/GameProgressionPrice.h"
#include "meta/MonoProduct.h"
#include "meta/MultiplePrice.h"
#include "meta/NextSkinLevelProgressReward.h"
#include "meta/UnlockSkin.h"
#include "meta/VoidEventReward.h"
#include "meta/skins/SkinsManager.h"
#include "platform/data/JsonUtility.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "support/SceneFixture.h"

namespace meta_test {
namespace {

class EconomyTest : public testing_support::SceneTest {
 protected:
  EconomyTest() {
    gold = platform::Resources::Load<meta::Currency>("Assets/Currencies/Gold");
    gems = platform::Resources::Load<meta::Currency>("Assets/Currencies/Gems");
    // Both currencies write to one list, so the order between them is visible. Entries hold the
    // signed change without a plus sign, as in "gold -30" and "gems 5".
    gold->CountChanged().AddListener([this](int c) { journal.push_back("gold " + std::to_string(c)); });
    gems->CountChanged().AddListener([this](int c) { journal.push_back("gems " + std::to_string(c)); });
  }
  static meta::SkinData* Skin(const std::string& name) {
    return platform::Resources::Load<meta::SkinData>("Assets/Skins/" + name);
  }
  // Gives a reward that opens the named skin; the caller owns it and usually moves it into a
  // product or chest.
  static std::unique_ptr<meta::UnlockSkin> Unlock(const std::string& name) {
    auto reward = std::make_unique<meta::UnlockSkin>();
    reward->skinData = platform::AssetRef<meta::SkinData>(Skin(name));
    return reward;
  }
  // A product loaded from data, as scenes give them.
  meta::Product ProductFrom(const std::string& json) {
    meta::Product product;
    platform::JsonUtility::FromJsonOverwrite(json, product, "product");
    return product;
  }

  meta::Currency* gold = nullptr;  // starts at 50
  meta::Currency* gems = nullptr;  // starts at 0
  std::vector<std::string> journal;
};

TEST_F(EconomyTest, PricesTellWhetherTheyCanBePaidAndPayInOrder) {
  struct Case {
    const char* name;
    int gold, gems;
    bool canBuy;
  } cases[] = {
      {"both suffice", 10, 5, true},
      {"coins short", 9, 5, false},
      {"gems short", 10, 4, false},
      {"plenty", 100, 100, true},
  };
  meta::MultiplePrice both;
  both.Add(std::make_unique<meta::CurrencyPrice>(gold, 10));
  both.Add(std::make_unique<meta::CurrencyPrice>(gems, 5));
  // The amounts are added up even though they are in different currencies: 10 + 5 = 15.
  EXPECT_EQ(both.Count(), 15);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gold->SetCount(c.gold);
    gems->SetCount(c.gems);
    EXPECT_EQ(both.IsCanBuy(), c.canBuy);
  }
  // The setup calls of SetCount wrote to the journal too. The last row left 100 of each, so both
  // parts can be paid in full.
  journal.clear();
  both.Buy();
  EXPECT_EQ(journal, (std::vector<std::string>{"gold -10", "gems -5"})) << "coins first";
  // Two amounts of one currency come out of one balance: 10 + 5 gold needs 15.
  meta::MultiplePrice twice;
  twice.Add(std::make_unique<meta::CurrencyPrice>(gold, 10));
  twice.Add(std::make_unique<meta::CurrencyPrice>(gold, 5));
  gold->SetCount(12);
  EXPECT_FALSE(twice.IsCanBuy()) << "each alone would pass, together they do not";
  gold->SetCount(15);
  EXPECT_TRUE(twice.IsCanBuy());
  meta::MultiplePrice nested;
  nested.Add(std::make_unique<meta::CurrencyPrice>(gold, 8));
  // The moved list is not used again. Together the parts ask for 8 + 10 + 5 = 23 gold, more than
  // the 15 there are, although 8 alone and the inner 15 alone could each be paid.
  nested.Add(std::make_unique<meta::MultiplePrice>(std::move(twice)));
  EXPECT_FALSE(nested.IsCanBuy()) << "a nested list counts towards the same balance";
  // An empty list costs nothing and can be paid, just like Free.
  EXPECT_TRUE(meta::MultiplePrice().IsCanBuy());
  EXPECT_EQ(meta::MultiplePrice().Count(), 0);
  EXPECT_TRUE(meta::Free().IsCanBuy());
  EXPECT_FALSE(meta::CurrencyPrice(nullptr, 0).IsCanBuy()) << "no currency, no sale";
}

// Amounts whose sum leaves the 64-bit range: the shown total stops at the limit, and no count can
// pay them together, not even the largest.
TEST_F(EconomyTest, PricesBeyondTheCountsRangeShowTheLimitAndCannotBePaid) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  meta::MultiplePrice huge;
  huge.Add(std::make_unique<meta::CurrencyPrice>(gold, kMax));
  huge.Add(std::make_unique<meta::CurrencyPrice>(gold, 1));
  // kMax + 1 is shown as kMax. The shown total cannot decide whether the price is payable:
  // compared with a balance of kMax it would pass, yet the sale must be refused.
  EXPECT_EQ(huge.Count(), kMax);
  gold->SetCount(kMax);
  EXPECT_FALSE(huge.IsCanBuy());
  meta::MultiplePrice one;
  one.Add(std::make_unique<meta::CurrencyPrice>(gold, kMax));
  // A single price equal to the whole balance is still payable and leaves exactly 0.
  EXPECT_TRUE(one.IsCanBuy());
  one.Buy();
  EXPECT_EQ(gold->Count(), 0);
}

TEST_F(EconomyTest, AShortSpendEndsAtZeroBecauseBuyDoesNotCheckAgain) {
  gold->SetCount(29);
  meta::CurrencyPrice price(gold, 30);
  EXPECT_FALSE(price.IsCanBuy());
  // Buy takes the price without asking again: 29 - 30 would be -1, and the currency's lower limit
  // makes it 0. Callers that must not sell short have to ask IsCanBuy first.
  price.Buy();
  EXPECT_EQ(gold->Count(), 0);
}

TEST_F(EconomyTest, GameProgressionPriceOpensAfterTheRequiredWins) {
  meta::GameProgressionPrice price;
  // The price opens between 3 and 4 wins. One object serves all rows, so the wins have to be read
  // at each call and not when the price is made.
  for (auto [wins, canBuy] : {std::pair{0, false}, {3, false}, {4, true}, {9, true}}) {
    foundation::PlayerStats::SetWinsCount(wins);
    EXPECT_EQ(price.IsCanBuy(), canBuy) << wins << " wins";
  }
  EXPECT_EQ(price.Count(), 0);
}

TEST_F(EconomyTest, AProductPaysBeforeItRewardsAndRefusesWhatItCannotPayOrIsLocked) {
  // The first letter of the reward's currency key is a Cyrillic one, unlike that in the price's
  // key. The two look alike but are different strings, so keep it when editing or copying this
  // text.
  meta::Product product = ProductFrom(R"({
    "_reward": { "type": "CurrencyReward", "Сurrency": "Assets/Currencies/Gems", "Count": 5 },
    "_price": { "type": "CurrencyPrice", "Currency": "Assets/Currencies/Gold", "Count": 30 } })");
  gold->SetCount(29);
  // Setting the balance wrote an entry as well; without clearing it, the check for an empty
  // journal would fail.
  journal.clear();
  EXPECT_FALSE(product.CanBuy());
  EXPECT_FALSE(product.TryBuy());
  EXPECT_TRUE(journal.empty()) << "nothing changes";
  // Exactly the price is enough. The journal then shows the payment before the reward.
  gold->SetCount(30);
  journal.clear();
  EXPECT_TRUE(product.TryBuy());
  EXPECT_EQ(journal, (std::vector<std::string>{"gold -30", "gems 5"}));

  // The price is free, so the refusal can only come from the reward: Red is open from the start
  // and there is nothing left to give.
  meta::Product openSkin(Unlock("Red"), std::make_unique<meta::Free>());
  EXPECT_TRUE(meta::SkinsManager::IsSkinOpen(0)) << "the start skin is open";
  EXPECT_TRUE(openSkin.IsLocked());
  EXPECT_FALSE(openSkin.CanBuy());
  EXPECT_FALSE(openSkin.TryBuy());

  meta::Product closedSkin(Unlock("Blue"), std::make_unique<meta::Free>());
  EXPECT_FALSE(closedSkin.IsLocked());
  EXPECT_TRUE(closedSkin.TryBuy());
  EXPECT_TRUE(meta::SkinsManager::IsSkinOpen(1));
  // Buying Blue adds its index 1 to the opened skins and saves at once. The selected index stays
  // 0, so opening a skin does not put it on.
  EXPECT_EQ(platform::Prefs::GetString("Skins"), R"({"OpenedIndexes":[0,1],"NextItemProgress":0.0,"SelectedIndex":0})");
}

TEST_F(EconomyTest, AChestSkipsLockedRewardsAndGivesTheRest) {
  meta::ChestReward chest;
  chest.Add(std::make_unique<meta::CurrencyReward>(gold, 20));
  // Placed between two rewards that can be given, so the test also shows that a skipped one does
  // not end the loop.
  chest.Add(Unlock("Red"));  // open from the start
  chest.Add(std::make_unique<meta::NextSkinLevelProgressReward>());
  chest.TakeReward();
  // The start count of 50 plus 20. The last reward adds a quarter of the way to the next skin.
  EXPECT_EQ(gold->Count(), 70);
  EXPECT_FLOAT_EQ(meta::SkinsManager::NextSkinProgress(), 0.25f);
}

TEST_F(EconomyTest, ASkinTheConfigurationDoesNotListFailsInTheLookup) {
  auto reward = Unlock("Green");
  // Caught by hand because the message is compared too: it has to name the skin. An error of
  // another type is not caught here and fails the test.
  try {
    reward->TakeReward();
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Skin not found: Green");
  }
}

// Keeps the values an int event passes on, so a test can check both how often it was raised and
// with what.
class IntRecorder : public foundation::IGameEventListener<int> {
 public:
  void OnEventInvoked(int value) override { values.push_back(value); }
  std::vector<int> values;
};

TEST_F(EconomyTest, EventRewardsRaiseTheirEvents) {
  int raised = 0;
  auto handle = foundation::EventManager::Add("BonusGiven", foundation::NoArgAction([&] { ++raised; }));
  meta::CustomEventReward custom;
  custom.SetEventName("BonusGiven");
  custom.TakeReward();
  EXPECT_EQ(raised, 1);

  meta::IntEventReward score;
  score._event =
      platform::AssetRef<foundation::IntEvent>(platform::Resources::Load<foundation::IntEvent>("Assets/Events/Score"));
  IntRecorder recorder;
  score._event->RegisterListener(&recorder);
  score.TakeReward();
  EXPECT_EQ(recorder.values, std::vector<int>{5}) << "the asset's own value";
  // The event asset was handed the address of a local object, so the recorder is taken out before
  // it goes out of scope.
  score._event->UnregisterListener(&recorder);
  meta::VoidEventReward none;
  none.TakeReward();  // no event set: nothing happens
}

TEST_F(EconomyTest, AMonoProductReportsAndSellsOnlyWhatCanStillBeHad) {
  platform::GameObject* go = engine().CreateGameObject("Shop");
  auto* mono = go->AddComponent<meta::MonoProduct>();
  mono->Product = ProductFrom(R"({
    "_reward": { "type": "UnlockSkin", "SkinData": "Assets/Skins/Red" },
    "_price": { "type": "CurrencyPrice", "Currency": "Assets/Currencies/Gold", "Count": 30 } })");
  std::vector<std::string> events;
  mono->Events.CanBuy.AddListener([&] { events.push_back("can"); });
  mono->Events.CannotBuy.AddListener([&] { events.push_back("cannot"); });
  mono->Events.Buy.AddListener([&] { events.push_back("buy"); });
  EXPECT_FALSE(mono->CanBuy()) << "the skin is open already";
  const int before = gold->Count();
  mono->Buy();
  EXPECT_EQ(gold->Count(), before) << "an open skin is not charged for again";
  // CanBuy and the refused Buy together leave a single entry, not one each.
  EXPECT_EQ(events, (std::vector<std::string>{"cannot"}));

  // Only the product is replaced. The events belong to the component, so the listeners added above
  // keep working.
  mono->Product = ProductFrom(R"({
    "_reward": { "type": "CurrencyReward", "Сurrency": "Assets/Currencies/Gems", "Count": 1 },
    "_price": { "type": "CurrencyPrice", "Currency": "Assets/Currencies/Gold", "Count": 30 } })");
  gold->SetCount(50);
  mono->Buy();
  EXPECT_EQ(gold->Count(), 20);
  mono->Buy();
  EXPECT_EQ(gold->Count(), 20) << "20 cannot pay 30";
  // The first purchase adds "buy"; the refused second one adds nothing.
  EXPECT_EQ(events, (std::vector<std::string>{"cannot", "buy"}));
  mono->Product = ProductFrom(R"({
    "_reward": { "type": "UnlockSkin", "SkinData": "Assets/Skins/Red" },
    "_price": { "type": "CurrencyPrice", "Currency": "Assets/Currencies/Gold", "Count": 30 } })");

  // A copy has its own price and reward, sharing the currency asset.
  platform::GameObject* copy = engine().Instantiate(go);
  auto* copied = copy->GetComponent<meta::MonoProduct>();
  // Stops here if the copy has no price, since the lines below go through the pointer.
  ASSERT_NE(copied->Product.Price(), nullptr);
  EXPECT_NE(copied->Product.Price(), mono->Product.Price());
  // The cast relies on the data above, which makes the price a CurrencyPrice; change the type
  // there and this must change too.
  EXPECT_EQ(static_cast<meta::CurrencyPrice*>(copied->Product.Price())->currency.get(), gold);
  EXPECT_EQ(copied->Product.Price()->Count(), 30);
}

}  // namespace
}  // namespace meta_test
