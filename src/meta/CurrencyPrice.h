#pragma once
#include "meta/Currency.h"
#include "meta/IPrice.h"
#include "platform/data/AssetRef.h"

namespace meta {

// An amount of one currency. Without a currency it can never be bought.
class CurrencyPrice : public IPrice {
  PT_REFLECT(meta, CurrencyPrice)

 public:
  CurrencyPrice() = default;
  CurrencyPrice(Currency* currency, int count) : currency(currency), _count(count) {}

  platform::AssetRef<meta::Currency> currency;

  int Count() const override { return _count; }
  bool IsCanBuy() const override { return currency && currency->Count() >= _count; }
  // Spends through get-then-set, so a persistent currency ends at 0 when the balance is short.
  void Buy() override {
    if (currency) currency->SetCount(currency->Count() - _count);
  }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("Currency", currency);
    v.Field("Count", _count);
  }

 private:
  int _count = 0;
};

}  // namespace meta
