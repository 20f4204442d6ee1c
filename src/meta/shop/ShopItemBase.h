#pragma once
#include "meta/IProduct.h"
#include "meta/shop/ISelected.h"
#include "meta/shop/ProductVisualInfo.h"
#include "platform/data/Poly.h"
#include "platform/scene/Object.h"

namespace meta::shop {

// A shop item asset (content/Assets/ShopItems/<Name>.json): what it sells and how it is shown.
// The product it sells now is GetProduct(); its reward and price are that product's.
class ShopItemBase : public platform::Object, public IProduct {
 public:
  platform::Poly<ISelected> Selected;
  ProductVisualInfo Info;

  // Null when the item has nothing to sell.
  virtual IProduct* GetProduct() const = 0;
  IReward* Reward() const override {
    const IProduct* product = GetProduct();
    return product ? product->Reward() : nullptr;
  }
  IPrice* Price() const override {
    const IProduct* product = GetProduct();
    return product ? product->Price() : nullptr;
  }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("Selected", Selected);
    v.Field("Info", Info);
  }
};

}  // namespace meta::shop
