/*
 * Works out how many currency pickups a sale gives and what each is worth, then passes both to the
 * payout or logs them. SaleAll and SaleByPrice store their result in _rewardCost, and Sale later
 * divides by that same field, so the latest bulk sale sets the rate for single items.
 */
#include "loot/LootSaller.h"

#include <string>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace loot {

void LootSaller::Awake() {
  if (!_sellerStorage) _sellerStorage = platform::Ref<LootStorage>(GetComponent<LootStorage>());
}

// A component that is not an ILootPayout clears the payout, and later sales are then only logged.
void LootSaller::SetPayout(platform::Component* payout) {
  auto* typed = dynamic_cast<ILootPayout*>(payout);
  _payout = typed ? platform::Ref<ILootPayout>(payout, typed) : nullptr;
}

void LootSaller::SaleAll() {
  const LootStorage* storage = _sellerStorage.Get();
  // The count is a divisor below, so 0 or less must leave here.
  if (!storage || _paymentCount <= 0) return;
  int total = 0;
  for (const platform::Ref<Loot>& ref : storage->Collection)
    if (const Loot* loot = ref.Get()) total += loot->Model.Cost;
  // The pickups share the total between them (a third each with the default three).
  _rewardCost = total / _paymentCount;
  // The division drops the remainder: goods worth 10 with three pickups give 3 each, 9 in all.
  PayValue(_paymentCount, _rewardCost);
}

// A price of 10 over 3 pickups gives 3 + 1 = 4 each, so the total paid is 12.
void LootSaller::SaleByPrice(int spawnCount, int price) {
  if (spawnCount <= 0) return;
  // Rounded up for positive prices; a negative price rounds towards zero like the division.
  _rewardCost = price / spawnCount + ((price % spawnCount) > 0 ? 1 : 0);
  PayValue(spawnCount, _rewardCost);
}

void LootSaller::Sale(platform::Ref<Loot> item) {
  Loot* loot = item.Get();
  if (!loot) return;
  // Guards the division; with a reward value of 0 or less nothing is paid, but the item can still
  // be consumed below.
  if (_rewardCost > 0) {
    // Whole pickups only: an item costing 10 at a reward value of 4 gives 2, and one costing 3
    // gives none.
    const int count = loot->Model.Cost / _rewardCost;
    if (count > 0) PayFromTemplates(count);
  }
  if (!_consumeSold) return;
  // Removed before the destruction, since a destroyed item would keep its place in the storage.
  if (LootStorage* storage = _sellerStorage.Get()) storage->Remove(item);
  platform::Engine::Current().Destroy(loot->gameObject());
}

void LootSaller::PayValue(int count, int value) {
  if (ILootPayout* payout = _payout.Get()) {
    payout->PayValue(count, value);
    return;
  }
  platform::Log::Debug(gameObject()->name + " pays " + std::to_string(count) + " pickups of value " +
                       std::to_string(value) + " (no payout set)");
}

void LootSaller::PayFromTemplates(int count) {
  if (ILootPayout* payout = _payout.Get()) {
    payout->PayFromTemplates(count);
    return;
  }
  platform::Log::Debug(gameObject()->name + " pays " + std::to_string(count) + " pickups (no payout set)");
}

void LootSaller::Fields(platform::FieldVisitor& v) {
  v.FieldNotNegative("_paymentCount", _paymentCount);
  v.FieldNotNegative("_rewardCost", _rewardCost);
  v.Field("_payout", _payout);
  v.Field("_sellerStorage", _sellerStorage);
  v.Field("_consumeSold", _consumeSold);
}

}  // namespace loot
