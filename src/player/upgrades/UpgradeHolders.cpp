/*
 * Implements two holders of upgrade levels, one with its index in a field and one, a shop item,
 * with its index in the preferences. Both store a bounded index before they notify listeners of
 * the level now current. Buying pays for the next product, then moves the index through that same
 * setter.
 */
#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "player/upgrades/MonoUpgrades.h"
#include "player/upgrades/UpgradableShopItem.h"

namespace player {

std::vector<Upgrade*> MonoUpgrades::GetUpgrades() const {
  std::vector<Upgrade*> levels;
  for (const auto& upgrade : Upgrades) levels.push_back(upgrade.get());
  return levels;
}

void MonoUpgrades::SetCurrentUpgradeIndex(int index) {
  _currentUpgradeIndex = ClampUpgradeIndex(index, static_cast<int>(Upgrades.size()));
  Upgraded.Invoke(CurrentUpgrade());
}

Upgrade* MonoUpgrades::CurrentUpgrade() const {
  if (Upgrades.empty()) return nullptr;
  // Bounded again because the index can also come from loaded fields, which bypass the setter.
  return Upgrades[static_cast<std::size_t>(ClampUpgradeIndex(_currentUpgradeIndex, static_cast<int>(Upgrades.size())))]
      .get();
}

void MonoUpgrades::Fields(platform::FieldVisitor& v) {
  v.Field("_currentUpgradeIndex", _currentUpgradeIndex);
  v.Field("Upgrades", Upgrades);
}

UpgradableProduct* UpgradableShopItem::ProductAt(int index) const {
  if (Upgrades.empty()) return nullptr;
  // The pointer refers into Upgrades itself, so it is invalid once that vector reallocates.
  return const_cast<UpgradableProduct*>(&Upgrades[static_cast<std::size_t>(ClampUpgradeIndex(index, ProductCount()))]);
}

int UpgradableShopItem::CurrentUpgradeIndex() const {
  return ClampUpgradeIndex(platform::Prefs::GetInt(PrefsKey(), 0), ProductCount());
}

bool UpgradableShopItem::CanBuy() const {
  // ProductAt stops at the last product, so without this test the owned last level would be
  // offered again: with three products, index 2 gives 3 >= 3. An item without products also stops
  // here, before NextProduct() returns null.
  if (CurrentUpgradeIndex() + 1 >= ProductCount()) return false;
  return NextProduct()->CanBuy();
}

bool UpgradableShopItem::IsLocked() const {
  const meta::IProduct* current = GetProduct();
  return !current || current->IsLocked();
}

bool UpgradableShopItem::TryBuy() {
  if (!CanBuy() || !NextProduct()->TryBuy()) return false;
  SetCurrentUpgradeIndex(CurrentUpgradeIndex() + 1);
  return true;
}

void UpgradableShopItem::SetCurrentUpgradeIndex(int index) {
  const int bounded = ClampUpgradeIndex(index, ProductCount());
  platform::Prefs::SetInt(PrefsKey(), bounded);
  _upgraded.Invoke(CurrentUpgrade());
}

Upgrade* UpgradableShopItem::CurrentUpgrade() const {
  const UpgradableProduct* current = ProductAt(CurrentUpgradeIndex());
  return current ? current->Reward() : nullptr;
}

std::vector<Upgrade*> UpgradableShopItem::GetUpgrades() const {
  // Filled on the first call and reused, so the products must be in place before it.
  if (!_upgradesCached) {
    for (const UpgradableProduct& product : Upgrades) _upgrades.push_back(product.Reward());
    _upgradesCached = true;
  }
  return _upgrades;
}

void UpgradableShopItem::Fields(platform::FieldVisitor& v) {
  ShopItemBase::Fields(v);
  v.Field("Upgrades", Upgrades);
}

}  // namespace player
