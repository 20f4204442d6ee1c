/*
 * Forwards state queries and the purchase to one embedded Product, storing no index of its own.
 */
#pragma once
#include "meta/Product.h"
#include "meta/shop/ShopItemBase.h"

namespace meta::shop {

// A shop item that sells one product.
class ShopItem : public ShopItemBase {
  PT_REFLECT(meta, ShopItem)

 public:
  meta::Product Product;

  // Not null, since the product is a member; the pointer is valid only while this item lives.
  IProduct* GetProduct() const override { return const_cast<meta::Product*>(&Product); }
  bool CanBuy() const override { return Product.CanBuy(); }
  bool IsLocked() const override { return Product.IsLocked(); }
  bool TryBuy() override { return Product.TryBuy(); }

  void Fields(platform::FieldVisitor& v) override {
    ShopItemBase::Fields(v);
    v.Field("Product", Product);
  }
};

}  // namespace meta::shop
