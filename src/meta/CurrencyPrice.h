#pragma once
#include "meta/Currency.h"
#include "meta/IPrice.h"
#include "platform/data/AssetRef.h"
#include "platform/text/Numbers.h"

namespace meta {

// An amount of one currency. Without a currency it can never be bought.
class CurrencyPrice : public IPrice {
  PT_REFLECT(meta, CurrencyPrice)

 public:
  CurrencyPrice() = default;
  CurrencyPrice(Currency* currency, std::int64_t count) : currency(currency), _count(count) {}

  platform::AssetRef<meta::Currency> currency;

  std::int64_t Count() const override { return _count; }
  bool IsCanBuy() const override { return currency && currency->Count() >= _count; }
  // Spends through get-then-set, so a persistent currency ends at 0 when the balance is short.
  void Buy() override {
    if (currency) currency->AddCount(platform::SaturatingSub(0, _count));
  }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("Currency", currency);
    v.Field("Count", _count);
  }

 private:
  std::int64_t _count = 0;
};

}  // namespace meta
