#pragma once
#include "meta/IPrice.h"
#include "platform/data/Poly.h"
#include "platform/ui/Sprite.h"

namespace meta {

// One look of the character: its icon and the price the skins shop asks for it.
class SkinData : public platform::Object {
  PT_REFLECT(meta, SkinData)

 public:
  platform::AssetRef<platform::Sprite> Icon;
  platform::Poly<IPrice> ShopDefaultPrice;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("Icon", Icon);
    v.Field("ShopDefaultPrice", ShopDefaultPrice);
  }
};

}  // namespace meta
