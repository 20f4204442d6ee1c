#include "meta/MonoProduct.h"

#include "platform/data/TypeRegistry.h"

namespace meta {

bool MonoProduct::CanBuy() {
  if (Product.CanBuy()) {
    Events.CanBuy.Invoke();
    return true;
  }
  Events.CannotBuy.Invoke();
  return false;
}

void MonoProduct::Buy() {
  // A reward that can no longer be had (an open skin) is not sold again.
  IPrice* price = Product.Price();
  if (!price || !Product.CanBuy()) return;
  price->Buy();
  if (IReward* reward = Product.Reward()) reward->TakeReward();
  Events.Buy.Invoke();
}

void MonoProduct::Fields(platform::FieldVisitor& v) {
  v.Field("Product", Product);
  v.Field("Events", Events);
}

}  // namespace meta
