/*
 * Weighs the upgrade shop and the skins against the coins there are. UpgradeGoal sends the bot to
 * the nearest zone for the cheapest item it can buy, and carries the item by name, so that
 * StillWorthStaying can look it up again through ShopItem. CheapestInShop and SavingForShop look
 * at the same shop plus the skins not yet open; they feed the reserve kept back from houses and
 * the choice of pallets.
 */
#include <cmath>

#include "app/BotPlanner.h"
#include "meta/CurrencyPrice.h"
#include "meta/shop/MultiplyShopItem.h"
#include "meta/shop/ShopView.h"
#include "meta/skins/SkinsManager.h"
#include "platform/ui/Button.h"
#include "player/upgrades/UpgradeTrigger.h"

namespace app {

namespace {

bool WithinReach(const platform::Component& place) { return std::abs(place.transform()->position().y) < 3.f; }

}  // namespace

meta::shop::MultiplyShopItem* BotPlanner::ShopItem(const std::string& name) const {
  const meta::shop::ShopView* shop = meta::shop::ShopView::Instance();
  if (!shop) return nullptr;
  for (const auto& category : shop->categories()) {
    if (!category) continue;
    // If two items share a name, the first in category order is taken.
    for (const auto& display : category->Displays())
      if (display && display->Data() && display->Data()->name == name) return display->Data();
  }
  return nullptr;
}

platform::Button* BotPlanner::BuyButton(const std::string& name) const {
  meta::shop::ShopView* shop = meta::shop::ShopView::Instance();
  // ShopItem also answers while the shop is hidden; a button is of use only when it is on screen.
  if (!shop || !shop->IsShown()) return nullptr;
  for (const auto& category : shop->categories()) {
    if (!category) continue;
    for (const auto& display : category->Displays()) {
      if (!display || !display->Data() || display->Data()->name != name) continue;
      for (platform::Button* button : InChildren<platform::Button>(*display->gameObject())) {
        if (!button->IsInteractable()) continue;
        // The button is known by the method its click calls, so renaming TryBuy in the scene or
        // here alone would make this return null.
        for (const auto& call : button->onClick.persistentCalls())
          if (call.method == "TryBuy") return button;
      }
    }
  }
  return nullptr;
}

BotGoal BotPlanner::UpgradeGoal() const {
  BotGoal goal;
  Found<player::UpgradeTrigger> zones(_engine);
  const meta::shop::ShopView* shop = meta::shop::ShopView::Instance();
  platform::GameObject* character = Character();
  if (zones.empty() || !shop || !character) return goal;
  // The nearest zone in reach: a later district has its own, the first one may be far behind.
  const platform::Vec3 me = character->transform()->position();
  const player::UpgradeTrigger* zone = nullptr;
  for (const player::UpgradeTrigger* candidate : zones) {
    if (!WithinReach(*candidate)) continue;
    const platform::Vec3 at = candidate->transform()->position();
    // Measures in all three axes, unlike the flat distance used for other goals; on a tie the zone
    // found first stays.
    if (!zone || glm::length(at - me) < glm::length(zone->transform()->position() - me)) zone = candidate;
  }
  if (!zone) return goal;

  // Every upgrade helps: the cheapest the coins pay for.
  const meta::shop::MultiplyShopItem* best = nullptr;
  for (const auto& category : shop->categories()) {
    if (!category) continue;
    for (const auto& display : category->Displays()) {
      const meta::shop::MultiplyShopItem* item = display ? display->Data() : nullptr;
      if (!item || !item->CanBuy()) continue;
      // Of two items at 50 and 30 that can both be bought, the one at 30 wins; at equal prices the
      // earlier one stays.
      if (!best || item->Price()->Count() < best->Price()->Count()) best = item;
    }
  }
  if (!best) return goal;
  const platform::Transform* point = zone->StayPoint() ? zone->StayPoint() : zone->transform();
  goal.kind = BotGoal::Kind::Upgrade;
  goal.at = point->position();
  goal.arrival = 0.4f;
  // The place is the zone's own object even when the bot stands at its stay point, because
  // UpgradeZones compares against that object to leave the goal out of the places to avoid.
  goal.place = platform::Ref<platform::GameObject>(zone->gameObject());
  goal.what = "upgrade " + best->name;
  goal.product = best->name;
  return goal;
}

std::int64_t BotPlanner::CheapestInShop() const {
  std::int64_t cheapest = 0;
  auto consider = [&cheapest](const meta::IPrice* price) {
    // Here 0 means that no price is known yet, so the first price is taken as it is: 120, 80, 200
    // gives 120, then 80, and stays at 80.
    if (price && (cheapest == 0 || price->Count() < cheapest)) cheapest = price->Count();
  };
  if (const meta::shop::ShopView* shop = meta::shop::ShopView::Instance()) {
    for (const auto& category : shop->categories()) {
      if (!category) continue;
      for (const auto& display : category->Displays()) {
        const meta::shop::MultiplyShopItem* item = display ? display->Data() : nullptr;
        // Whether the coins suffice is not asked, since the price is also needed while saving
        // towards it.
        if (item && !item->IsLocked()) consider(item->Price());
      }
    }
  }
  const meta::SkinsConfig* skins = meta::SkinsManager::Config();
  for (int i = 0; skins && i < skins->SkinsCount(); ++i)
    if (!meta::SkinsManager::IsSkinOpen(i)) consider(skins->GetSkin(i)->ShopDefaultPrice.get());
  return cheapest;
}

// One thing out of reach is enough, so this can hold while cheaper items could already be bought.
bool BotPlanner::SavingForShop() const {
  if (const meta::shop::ShopView* shop = meta::shop::ShopView::Instance()) {
    for (const auto& category : shop->categories()) {
      if (!category) continue;
      for (const auto& display : category->Displays()) {
        const meta::shop::MultiplyShopItem* item = display ? display->Data() : nullptr;
        if (item && !item->IsLocked() && !item->CanBuy()) return true;
      }
    }
  }
  const meta::SkinsConfig* skins = meta::SkinsManager::Config();
  for (int i = 0; skins && i < skins->SkinsCount(); ++i) {
    const meta::IPrice* price = skins->GetSkin(i)->ShopDefaultPrice.get();
    if (!meta::SkinsManager::IsSkinOpen(i) && price && !price->IsCanBuy()) return true;
  }
  return false;
}

// Adds to the list without clearing it: PlacesToAvoid has already put pallets, sale points and
// bins there.
void BotPlanner::UpgradeZones(const platform::GameObject* goal, std::vector<platform::Vec3>& zones) const {
  for (player::UpgradeTrigger* zone : Found<player::UpgradeTrigger>(_engine))
    if (zone->gameObject() != goal && WithinReach(*zone)) zones.push_back(zone->transform()->position());
}

}  // namespace app
