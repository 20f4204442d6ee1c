/*
 * Tests the objects that hold upgrade levels and the view that pays out income. A shop item keeps
 * its current level as a number in the preferences and pays for the next one in coins; the holders
 * keep a clamped index and notify listeners when it is set, and a typed view passes both on. Coins
 * and preferences live outside these objects, so the tests that use them first set the amounts
 * they rely on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "meta/CurrencyPrice.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "player/upgrades/IncomeView.h"
#include "player/upgrades/MonoUpgrades.h"
#include "player/upgrades/UpgradableShopItem.h"
#include "player/upgrades/Upgrades.h"
#include "support/SceneFixture.h"
#include "utilities/CanvasGroupRoot.h"

namespace {

class Level : public player::Upgrade {
  PT_REFLECT(tests, Level)

 public:
  explicit Level(int v = 0) : value(v) {}
  int value;
};

class Other : public player::Upgrade {
  PT_REFLECT(tests, Other)
};

class HoldersTest : public testing_support::SceneTest {
 protected:
  HoldersTest() { coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins"); }

  // Levels 0, 1, 2 costing 100, 5 and 8 coins (level 0 is owned from the start).
  std::unique_ptr<player::UpgradableShopItem> Item(int levels = 3) {
    auto item = std::make_unique<player::UpgradableShopItem>();
    item->name = "Backpack";
    // Three prices, so levels can be at most 3; the index doubles as the level's value.
    const int prices[] = {100, 5, 8};
    for (int i = 0; i < levels; ++i)
      item->Upgrades.emplace_back(std::make_unique<Level>(i), std::make_unique<meta::CurrencyPrice>(coins, prices[i]));
    return item;
  }

  meta::Currency* coins = nullptr;
};

TEST_F(HoldersTest, AnUpgradableItemSellsTheNextLevelAndNeverPastTheLast) {
  coins->SetCount(20);
  auto item = Item();
  std::vector<int> heard;
  item->AddUpgradedListener([&](player::Upgrade* u) { heard.push_back(dynamic_cast<Level*>(u)->value); });

  EXPECT_TRUE(item->CanBuy());
  EXPECT_TRUE(item->TryBuy()) << "pays product 1, not product 0";
  EXPECT_EQ(coins->Count(), 15);
  EXPECT_EQ(platform::Prefs::GetInt("shop.Backpack"), 1);
  // The first purchase took 5 of the 20 coins; this one takes 8 of the remaining 15 and leaves 7.
  EXPECT_TRUE(item->TryBuy());
  EXPECT_EQ(coins->Count(), 7);
  EXPECT_EQ(item->CurrentUpgradeIndex(), 2);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  EXPECT_EQ(dynamic_cast<Level*>(item->CurrentUpgrade())->value, 2);

  EXPECT_FALSE(item->CanBuy()) << "at the last level";
  EXPECT_FALSE(item->TryBuy());
  EXPECT_EQ(coins->Count(), 7);
  platform::Prefs::SetInt("shop.Backpack", 9);  // past the end, as damaged data might be
  EXPECT_FALSE(item->CanBuy());
  EXPECT_FALSE(item->TryBuy());
  EXPECT_EQ(item->GetUpgrades().size(), 3u);

  coins->SetCount(4);
  platform::Prefs::SetInt("shop.Backpack", 0);
  // A failed purchase must change neither side: 4 coins can't pay the 5, and both the count and
  // the stored level stay.
  EXPECT_FALSE(item->TryBuy()) << "too few coins";
  EXPECT_EQ(coins->Count(), 4);
  EXPECT_EQ(platform::Prefs::GetInt("shop.Backpack"), 0);

  auto empty = Item(0);
  EXPECT_EQ(empty->GetProduct(), nullptr);
  EXPECT_EQ(empty->CurrentUpgrade(), nullptr);
  EXPECT_FALSE(empty->CanBuy());
  EXPECT_TRUE(empty->IsLocked());
  EXPECT_FALSE(empty->TryBuy());
}

TEST_F(HoldersTest, HoldersClampTheirIndexAndTypedViewsFollowThem) {
  Level a(10), b(20);
  // Holds plain pointers, so a and b are declared first and outlive it.
  player::Upgrades<Level> plain({&a, &b}, 0);
  std::vector<int> heard;
  plain.Upgraded.Add([&](Level* l) { heard.push_back(l->value); });
  // With two levels, 5 becomes index 1 and -1 becomes index 0; listeners get the level at the
  // clamped index, 20 and then 10.
  plain.SetCurrentUpgradeIndex(5);
  plain.SetCurrentUpgradeIndex(-1);
  EXPECT_EQ(heard, (std::vector<int>{20, 10}));
  EXPECT_THROW(plain.GetContainer<Level>(), std::logic_error);

  auto* mono = engine().CreateGameObject("Levels")->AddComponent<player::MonoUpgrades>();
  mono->Upgrades.emplace_back(std::make_unique<Level>(1));
  mono->Upgrades.emplace_back(std::make_unique<Level>(2));
  {
    // The inner scope ends the view's life before the next change, because the view listens to the
    // holder and has to detach when destroyed. While it lives, setting 7 through it puts the
    // holder itself at index 1.
    auto view = mono->GetContainer<Level>();
    ASSERT_EQ(view->Upgrades().size(), 2u);
    std::vector<int> typed;
    view->Upgraded.Add([&](Level* l) { typed.push_back(l->value); });
    view->SetCurrentUpgradeIndex(7);
    EXPECT_EQ(mono->CurrentUpgradeIndex(), 1);
    EXPECT_EQ(view->CurrentUpgrade()->value, 2);
    EXPECT_EQ(typed, std::vector<int>{2});
  }
  mono->SetCurrentUpgradeIndex(0);  // the view is gone: nothing left listening
  EXPECT_EQ(mono->Upgraded.Count(), 0u);

  // One element of another type is enough to refuse the typed view, though the first two would
  // fit.
  mono->Upgrades.emplace_back(std::make_unique<Other>());
  EXPECT_THROW(mono->GetContainer<Level>(), std::bad_cast);
}

TEST_F(HoldersTest, IncomeIsShownThenCreditedOnce) {
  coins->SetCount(10);
  platform::GameObject* go = engine().CreateGameObject("Income");
  platform::GameObject* panel = engine().CreateGameObject("Panel", go->transform());
  auto* group = panel->AddComponent<platform::CanvasGroup>();
  panel->SetActive(false);
  auto root = std::make_unique<utilities::CanvasGroupRoot>();
  root->SetCanvasGroup(group);
  // No fade time, so showing and hiding are complete within the two frames allowed below.
  root->SetAnimationDuration(0.f);
  auto* view = go->AddComponent<player::IncomeView>();
  view->Bind(platform::Poly<utilities::RootProvider>(std::move(root)), nullptr, coins);
  int updates = 0;
  view->updateAction().AddListener([&] { ++updates; });

  view->UpdateValue(25);
  Frames(2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(updates, 1);
  // Pays 25 onto 10 and sets gain to 0, so the second call adds nothing.
  view->GetGain();
  EXPECT_EQ(coins->Count(), 35);
  EXPECT_EQ(view->gain, 0);
  view->GetGain();
  EXPECT_EQ(coins->Count(), 35);
  view->Hide();
  Frames(2);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
