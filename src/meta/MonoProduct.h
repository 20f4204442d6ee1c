#pragma once
#include "meta/Product.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"

namespace meta {

// A product on a scene object, for buttons: CanBuy() and Buy() raise the designers' lists.
class MonoProduct : public platform::Behaviour {
  PT_REFLECT(meta, MonoProduct)

 public:
  struct ProductEvents {
    platform::CallbackList<> Buy;
    platform::CallbackList<> CannotBuy;
    platform::CallbackList<> CanBuy;

    void Fields(platform::FieldVisitor& v) {
      v.Field("Buy", Buy);
      v.Field("CannotBuy", CannotBuy);
      v.Field("CanBuy", CanBuy);
    }
  };

  meta::Product Product;
  ProductEvents Events;

  // Raises CanBuy and returns true when the product can be bought, else raises CannotBuy.
  bool CanBuy();
  // Pays and hands out the reward, then raises Buy. Nothing when the price cannot be paid or the
  // reward can no longer be had (an open skin is not charged for again).
  void Buy();

  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace meta
