/*
 * Decides when the bot walks to a house's zone to pay and when it keeps saving. ForSale picks the
 * zones, and Reserve first takes off the coins kept for the shop. SavingForHouse and PayGoal then
 * hold the rest against the same threshold, so pallet choice and payment agree on when there is
 * enough.
 */
#include <algorithm>
#include <cmath>

#include "app/BotPlanner.h"
#include "platform/physics/Collider.h"
#include "world/houses/HouseBuyZoneTrigger.h"
#include "world/stages/StageUnlockTrigger.h"

namespace app {

namespace {

float FlatDistance(platform::Vec3 a, platform::Vec3 b) { return glm::length(platform::Vec2(a.x - b.x, a.z - b.z)); }

bool WithinReach(const platform::Component& place) { return std::abs(place.transform()->position().y) < 3.f; }

// A zone selling a house that is still locked, in reach, with its volume on.
bool ForSale(const world::HouseBuyZoneTrigger& zone) {
  // Callers use the house, the collider and the currency without null checks of their own, so a
  // zone has to pass here first.
  const world::House* house = zone.houseToUnlock.Get();
  const platform::Collider* volume = zone.zoneCollider.Get();
  return house && house->GetIsLocked() && volume && volume->enabled() && zone.gameObject()->activeInHierarchy() &&
         WithinReach(zone) && zone.playerCurrency.get();
}

}  // namespace

bool BotPlanner::SavingUp() const { return SavingForHouse() || (SavingForShop() && PastFirstDistrict()); }

bool BotPlanner::PastFirstDistrict() const {
  for (world::StageUnlockTrigger* entrance : Found<world::StageUnlockTrigger>(_engine))
    if (entrance->GetIsUnlocked()) return true;
  return false;
}

bool BotPlanner::SavingForHouse() const {
  for (world::HouseBuyZoneTrigger* zone : Found<world::HouseBuyZoneTrigger>(_engine))
    if (ForSale(*zone) && zone->playerCurrency->Count() - Reserve(zone->RemainingCost()) <
                              std::min(zone->RemainingCost(), kCoinsWorthPaying))
      return true;
  return false;
}

BotGoal BotPlanner::PayGoal(platform::Vec3 me) const {
  BotGoal goal;
  for (world::HouseBuyZoneTrigger* zone : Found<world::HouseBuyZoneTrigger>(_engine)) {
    if (!ForSale(*zone)) continue;
    const std::int64_t owed = zone->RemainingCost();
    const std::int64_t coins = zone->playerCurrency->Count() - Reserve(owed);
    // With nothing owed the threshold is 0, so the first test is what turns away an empty purse.
    if (coins <= 0 || coins < std::min(owed, kCoinsWorthPaying)) continue;
    const platform::Vec3 at = zone->zoneCollider->bounds().center;
    if (goal.kind != BotGoal::Kind::None && FlatDistance(me, at) >= FlatDistance(me, goal.at)) continue;
    goal = BotGoal{BotGoal::Kind::Pay,
                   at,
                   0.4f,
                   platform::Ref<platform::GameObject>(zone->gameObject()),
                   "pay for " + zone->houseToUnlock->gameObject()->name,
                   {},
                   {}};
    // The wait before the first payment, one interval per payment still to make, and a margin.
    const std::int64_t step = std::max<std::int64_t>(zone->moneyForReceiveCount, 1);
    // Rounds up so that a last partial payment gets its interval: 120 coins in steps of 50 make
    // (120 + 49) / 50 = 3 payments.
    const std::int64_t payments = (std::min(owed, coins) + step - 1) / step;
    goal.maxStay = zone->startReceiveMoneyTime + zone->receiveMoneyTime * static_cast<float>(payments + 2) + 0.5f;
  }
  return goal;
}

bool BotPlanner::StillPaying(const BotGoal& goal) const {
  const auto* zone = goal.place ? goal.place->GetComponent<world::HouseBuyZoneTrigger>() : nullptr;
  // Needs no threshold, unlike PayGoal: once there, the bot pays on until only the reserve is
  // left.
  return zone && ForSale(*zone) && zone->playerCurrency->Count() > Reserve(zone->RemainingCost());
}

// With a cheapest price of 80 and 200 owed, 80 coins stay back; once 80 or less is owed, nothing
// does.
std::int64_t BotPlanner::Reserve(std::int64_t owed) const {
  if (_dueToHouses > 0) return 0;
  const std::int64_t next = CheapestInShop();
  return next < owed ? next : 0;
}

}  // namespace app
