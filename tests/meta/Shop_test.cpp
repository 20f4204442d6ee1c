/*
 * Checks shop items without a panel: they are built in code from counting rewards and coin prices,
 * then bought directly or through the handler. A purchase is followed in the coin count, the
 * reward counter and the product index saved under "shop." and the item's name. As that index
 * lives in the preferences, it outlasts an item object and is shared by items of one name. The
 * handler's answers to the player, a sound and a haptic pulse, are checked as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundFixture.h"
#include "meta/CurrencyPrice.h"
#include "meta/Free.h"
#include "meta/shop/MultiplyShopItem.h"
#include "meta/shop/ShopHandler.h"
#include "meta/shop/ShopItem.h"
#include "meta/shop/ShopItemDisplay.h"
#include "platform/data/Resources.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/Prefs.h"

namespace meta_test {
namespace {

using meta::shop::MultiplyShopItem;

// Counts how often it was handed out.
class CountedReward : public meta::IReward {
  PT_REFLECT(tests, CountedReward)

 public:
  explicit CountedReward(int* taken) : _taken(taken) {}
  void TakeReward() override { ++*_taken; }

 private:
  // Not owned: it points at the fixture's counter, which outlives the items made inside a test
  // body.
  int* _taken;
};

class ShopTest : public audio_test::SoundTest {
 protected:
  ShopTest() {
    coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
    // Success and failure get different clips, so the list of played clips tells which answer the
    // handler gave.
    MakeSystem({MakeConfig({{"Upgrade_Successful", 1.f, {"upgrade"}}, {"Upgrade_Failed", 1.f, {"click"}}})});
  }

  // An item named `name` selling one product per price (of coins).
  std::unique_ptr<MultiplyShopItem> Item(const std::string& name, std::vector<int> prices, bool infinite = false) {
    // All rewards of an item raise the same counter, so it tells how many products were handed
    // out, not which.
    auto item = std::make_unique<MultiplyShopItem>();
    item->name = name;
    item->IsInfinityBuy = infinite;
    for (int price : prices)
      item->Products.emplace_back(std::make_unique<CountedReward>(&taken),
                                  std::make_unique<meta::CurrencyPrice>(coins, price));
    return item;
  }

  meta::Currency* coins = nullptr;
  int taken = 0;
};

// Starting from 100 coins, prices 10 and 20 leave 90 and then 70. The finite item is now at index
// 2, its last product, which counts as the final level and is not sold, though 70 coins would pay
// its 30. The infinite one sells it, leaving 40, and goes back to index 0.
TEST_F(ShopTest, AMultipleItemSellsItsProductsInOrderAndStopsOrWrapsAtTheLast) {
  struct Step {
    bool bought;
    int index, coins, taken;
    bool canBuyAfter, lockedAfter;
  };
  struct Case {
    bool infinite;
    std::vector<Step> steps;
  } cases[] = {
      {false, {{true, 1, 90, 1, true, false}, {true, 2, 70, 2, false, true}, {false, 2, 70, 2, false, true}}},
      {true, {{true, 1, 90, 1, true, false}, {true, 2, 70, 2, true, false}, {true, 0, 40, 3, true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.infinite ? "infinite" : "finite");
    // Both cases use the name "Speed", so without this the second would start at the index 2 saved
    // by the first.
    platform::Prefs::DeleteAll();
    coins->SetCount(100);
    taken = 0;
    auto item = Item("Speed", {10, 20, 30}, c.infinite);
    for (const Step& s : c.steps) {
      EXPECT_EQ(item->TryBuy(), s.bought);
      EXPECT_EQ(item->LastProductIndex(), s.index);
      // The default of -1 tells a missing key from a saved 0, which the infinite item writes when
      // it wraps.
      EXPECT_EQ(platform::Prefs::GetInt("shop.Speed", -1), s.index);
      EXPECT_EQ(coins->Count(), s.coins);
      EXPECT_EQ(taken, s.taken);
      EXPECT_EQ(item->CanBuy(), s.canBuyAfter);
      EXPECT_EQ(item->IsLocked(), s.lockedAfter);
    }
  }
}

TEST_F(ShopTest, TooFewCoinsBuyNothingAndTheHandlerAnswersWithSoundAndAPulse) {
  auto item = Item("Agility", {50, 80});
  // One coin short of the first price. The refusal must leave no trace in coins, rewards or
  // preferences, and gives a sound but no pulse.
  coins->SetCount(49);
  EXPECT_FALSE(item->CanBuy());
  EXPECT_FALSE(item->IsLocked()) << "on sale, only too dear";
  EXPECT_FALSE(meta::shop::ShopHandler::TryBuy(item.get()));
  EXPECT_EQ(coins->Count(), 49);
  EXPECT_EQ(taken, 0);
  EXPECT_FALSE(platform::Prefs::HasKey("shop.Agility"));
  EXPECT_TRUE(platform::Haptics::null()->calls.empty());
  Frames(1);
  EXPECT_EQ(Played(), std::vector<std::string>{"click"});

  coins->SetCount(50);
  EXPECT_TRUE(meta::shop::ShopHandler::TryBuy(item.get()));
  EXPECT_EQ(coins->Count(), 0);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(platform::Prefs::GetInt("shop.Agility"), 1);
  EXPECT_EQ(platform::Haptics::null()->calls, std::vector<platform::HapticKind>{platform::HapticKind::Pop});
  Frames(1);
  // Played clips accumulate, so the click of the refused attempt still comes first.
  EXPECT_EQ(Played(), (std::vector<std::string>{"click", "upgrade"}));

  // The purchase above left 0 coins, so even a price of 5 cannot be paid. A null item is refused
  // as well.
  meta::shop::ShopItem single;
  single.Product =
      meta::Product(std::make_unique<CountedReward>(&taken), std::make_unique<meta::CurrencyPrice>(coins, 5));
  EXPECT_FALSE(meta::shop::ShopHandler::TryBuy(&single)) << "a single product, too dear";
  EXPECT_FALSE(meta::shop::ShopHandler::TryBuy(nullptr));
  EXPECT_EQ(taken, 1);
}

TEST_F(ShopTest, EmptyItemsAndSavedIndexesOutsideTheProductsAreSafe) {
  coins->SetCount(100);
  auto empty = Item("Nothing", {});
  // Without products there is no product or price to return, the item counts as locked, and its
  // progress is 0 although there is no level count to divide by.
  EXPECT_EQ(empty->GetProduct(), nullptr);
  EXPECT_EQ(empty->Price(), nullptr);
  EXPECT_FALSE(empty->CanBuy());
  EXPECT_TRUE(empty->IsLocked());
  EXPECT_FALSE(empty->TryBuy());
  EXPECT_EQ(meta::shop::UpgradeableShopItemDisplay::Progress(*empty), 0.f);

  platform::Prefs::SetInt("shop.Speed", 7);  // saved by a version that sold more levels
  auto speed = Item("Speed", {10, 20, 30});
  // Index 7 of three products is read as 2, the last one, whose price is 30 and which a finite
  // item does not sell.
  EXPECT_EQ(speed->LastProductIndex(), 2);
  EXPECT_EQ(speed->Price()->Count(), 30);
  EXPECT_FALSE(speed->TryBuy());
  EXPECT_EQ(platform::Prefs::GetInt("shop.Speed"), 7) << "kept as saved";

  // Two assets of one name share their progress.
  platform::Prefs::DeleteKey("shop.Speed");
  auto twin = Item("Speed", {10, 20, 30});
  EXPECT_TRUE(speed->TryBuy());
  // The twin was made before the purchase yet reports the new index, so an item must not hold on
  // to the index it had when created.
  EXPECT_EQ(twin->LastProductIndex(), 1);
}

// The level at an index counts as reached, so the share is (index + 1) / products, rounded to a
// tenth: index 0 of 6 gives 0.1667, shown as 0.2, and index 1 of 3 gives 0.667, shown as 0.7.
TEST_F(ShopTest, ProgressIsTheShareOfLevelsReachedToOneDecimal) {
  struct Case {
    int products, index;
    float progress;
  } cases[] = {{5, 0, 0.2f}, {5, 1, 0.4f}, {5, 4, 1.f}, {6, 0, 0.2f}, {3, 1, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " of " + std::to_string(c.products));
    // Parentheses matter here: they make as many prices of 1 as there are products, where braces
    // would make a list of two numbers.
    auto item = Item("Levels", std::vector<int>(static_cast<std::size_t>(c.products), 1));
    platform::Prefs::SetInt("shop.Levels", c.index);
    EXPECT_FLOAT_EQ(meta::shop::UpgradeableShopItemDisplay::Progress(*item), c.progress);
  }
}

}  // namespace
}  // namespace meta_test
