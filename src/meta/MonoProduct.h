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
  // Pays and hands out the reward when the price can be paid (the lock is not consulted), then
  // raises Buy. Nothing when the price cannot be paid.
  void Buy();

  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace meta
