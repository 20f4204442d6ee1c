#pragma once
#include <memory>

#include "meta/IProduct.h"
#include "platform/data/Poly.h"

namespace meta {

// A product with a reward of type T and a price of type T1, both typed values in data:
//   { "_reward": { "type": "UnlockSkin", ... }, "_price": { "type": "CurrencyPrice", ... } }
// Without a price it cannot be bought; without a reward, buying only pays.
template <class T, class T1>
class ProductBase : public IProduct {
 public:
  ProductBase() = default;
  ProductBase(std::unique_ptr<T> reward, std::unique_ptr<T1> price)
      : _reward(std::move(reward)), _price(std::move(price)) {}

  T* Reward() const override { return _reward.get(); }
  T1* Price() const override { return _price.get(); }
  void SetReward(std::unique_ptr<T> reward) { _reward.reset(std::move(reward)); }
  void SetPrice(std::unique_ptr<T1> price) { _price.reset(std::move(price)); }

  // The reward's IsLocked() when it is unlockable, else false.
  bool IsLocked() const override {
    auto* unlockable = dynamic_cast<const IUnlockableReward*>(static_cast<const IReward*>(_reward.get()));
    return unlockable && unlockable->IsLocked();
  }
  bool CanBuy() const override { return _price && _price->IsCanBuy() && !IsLocked(); }
  // Pays first, then hands out the reward.
  bool TryBuy() override {
    if (!CanBuy()) return false;
    _price->Buy();
    if (_reward) _reward->TakeReward();
    return true;
  }

  void Fields(platform::FieldVisitor& v) {
    v.Field("_reward", _reward);
    v.Field("_price", _price);
  }

 private:
  platform::Poly<T> _reward;
  platform::Poly<T1> _price;
};

}  // namespace meta

namespace platform {

// Products are records embedded by value (they have virtual members, so the plain record codec
// does not take them).
template <class T, class T1>
struct FieldCodec<meta::ProductBase<T, T1>> {
  using P = meta::ProductBase<T, T1>;
  static constexpr std::string_view kName = "product";
  static void FromJson(P& v, const Json& j, LoadContext& c) { LoadFields(v, j, c, "product"); }
  static void ToJson(const P& v, Json& out, DumpContext& c) { DumpFields(const_cast<P&>(v), out, c); }
  static void Copy(P& d, const P& s, CopyContext& c) { CopyFields(d, s, c); }
};

}  // namespace platform
