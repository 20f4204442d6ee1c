#pragma once
#include <string>
#include <vector>

#include "meta/Product.h"
#include "meta/shop/ShopItemBase.h"

namespace meta::shop {

// A shop item that sells its products one after another (the levels of an upgrade). Its progress
// is the index saved under "shop.<asset name>" (0 until something is stored); product i is the
// one on sale at index i. Without IsInfinityBuy the last product is shown but never sold; with
// it, buying the last product starts over at the first.
//
// A saved index outside the products is read as the nearest product (the saved value is kept);
// an item without products sells nothing and reads as locked.
class MultiplyShopItem : public ShopItemBase {
  PT_REFLECT(meta, MultiplyShopItem)

 public:
  static constexpr std::string_view kPrefsPrefix = "shop.";

  std::vector<meta::Product> Products;
  bool IsInfinityBuy = false;

  std::string PrefsKey() const { return std::string(kPrefsPrefix) + name; }
  // The saved index, bounded by the products.
  int LastProductIndex() const;
  int ProductCount() const { return static_cast<int>(Products.size()); }

  IProduct* GetProduct() const override;
  bool CanBuy() const override;
  bool IsLocked() const override;
  // Buys the current product and moves to the next one.
  bool TryBuy() override;

  void Fields(platform::FieldVisitor& v) override;

 private:
  // Whether a product is on sale at the saved index.
  bool OnSale() const;
};

}  // namespace meta::shop
