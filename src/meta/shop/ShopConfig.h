#pragma once
#include <string>
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "meta/shop/MultiplyShopItem.h"
#include "platform/data/AssetRef.h"

namespace meta::shop {

// One heading of the upgrade shop and the items listed under it.
struct ShopItemsCategory {
  std::string Name;
  // The string table key of the heading, shown instead of Name when set.
  std::string NameKey;
  std::vector<platform::AssetRef<MultiplyShopItem>> Upgrades;

  void Fields(platform::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("NameKey", NameKey);
    v.Field("Upgrades", Upgrades);
  }
};

// The upgrade shop's contents (content/Configs/ShopConfig.json).
class ShopConfig : public foundation::ObjectConfig {
  PT_REFLECT(meta, ShopConfig)

 public:
  std::vector<ShopItemsCategory> Categories;

  static ShopConfig* Get() { return GetConfig<ShopConfig>(); }
  void Fields(platform::FieldVisitor& v) override { v.Field("Categories", Categories); }
};

}  // namespace meta::shop
