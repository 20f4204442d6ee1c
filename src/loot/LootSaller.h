#pragma once
#include "loot/ILootPayout.h"
#include "loot/Loot.h"
#include "loot/LootStorage.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// Turns goods into currency pickups. The amounts are computed here; the pickups are paid through
// the payout (without one, a log line says what would have been paid). A count or a reward
// value of 0 pays nothing and leaves the reward value as it was.
class LootSaller : public platform::Behaviour {
  PT_REFLECT(loot, LootSaller)

 public:
  // _paymentCount pickups sharing the stored goods' total cost between them (the goods stay).
  void SaleAll();
  // spawnCount pickups worth price / spawnCount each, rounded up.
  void SaleByPrice(int spawnCount, int price);
  // item cost / reward value pickups from the payout's own templates. With _consumeSold the
  // sold item then leaves the storage and is destroyed.
  void Sale(platform::Ref<Loot> item);

  int RewardCost() const { return _rewardCost; }
  void SetRewardCost(int cost) { _rewardCost = cost; }
  void SetPayout(platform::Component* payout);
  void SetConsumeSold(bool value) { _consumeSold = value; }
  void SetPaymentCount(int count) { _paymentCount = count; }
  LootStorage* SellerStorage() const { return _sellerStorage.Get(); }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void PayValue(int count, int value);
  void PayFromTemplates(int count);

  int _paymentCount = 3;
  // The value each reward pickup carries (overwritten by SaleAll and SaleByPrice).
  int _rewardCost = 1;
  platform::Ref<ILootPayout> _payout;
  platform::Ref<LootStorage> _sellerStorage;
  bool _consumeSold = false;
};

}  // namespace loot
