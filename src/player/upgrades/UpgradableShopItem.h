#pragma once
#include <string>
#include <vector>

#include "meta/IPrice.h"
#include "meta/ProductBase.h"
#include "meta/shop/ShopItemBase.h"
#include "player/upgrades/IUpgradeHolder.h"
#include "utilities/Event.h"

namespace player {

using UpgradableProduct = meta::ProductBase<Upgrade, meta::IPrice>;

// A shop item whose products are the levels of an upgrade: product i is the level owned at
// index i (saved under "shop.<asset name>", 0 until stored) and product i + 1 is the one on sale.
// The last level is never sold past; an item without products sells nothing and reads as locked.
class UpgradableShopItem : public meta::shop::ShopItemBase, public IUpgradeHolder {
  PT_REFLECT(player, UpgradableShopItem)

 public:
  static constexpr std::string_view kPrefsPrefix = "shop.";

  std::vector<UpgradableProduct> Upgrades;

  std::string PrefsKey() const { return std::string(kPrefsPrefix) + name; }
  int ProductCount() const { return static_cast<int>(Upgrades.size()); }

  // The level owned (null without products).
  meta::IProduct* GetProduct() const override { return ProductAt(CurrentUpgradeIndex()); }
  // The level on sale: the next one, or the last.
  meta::IProduct* NextProduct() const { return ProductAt(CurrentUpgradeIndex() + 1); }
  bool CanBuy() const override;
  bool IsLocked() const override;
  // Pays the next level and moves to it.
  bool TryBuy() override;

  std::vector<Upgrade*> GetUpgrades() const override;
  // The saved index, bounded by the products.
  int CurrentUpgradeIndex() const override;
  void SetCurrentUpgradeIndex(int index) override;
  Upgrade* CurrentUpgrade() const override;
  void AddUpgradedListener(platform::Action<Upgrade*> listener) override { _upgraded.Add(std::move(listener)); }
  void RemoveUpgradedListener(const platform::Action<Upgrade*>& listener) override { _upgraded.Remove(listener); }

  void Fields(platform::FieldVisitor& v) override;

 private:
  UpgradableProduct* ProductAt(int index) const;

  utilities::Event<Upgrade*> _upgraded;
  mutable std::vector<Upgrade*> _upgrades;
  mutable bool _upgradesCached = false;
};

}  // namespace player
