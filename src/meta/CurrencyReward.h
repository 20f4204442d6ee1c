#pragma once
#include "meta/Currency.h"
#include "meta/IReward.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldCodecs.h"

namespace meta {

// An amount of one currency, added when taken (the win popup hands one out too). The data name
// of the currency field starts with the Cyrillic capital Es (U+0421), as stored records have it.
class CurrencyReward : public IReward {
  PT_REFLECT(meta, CurrencyReward)

 public:
  CurrencyReward() = default;
  CurrencyReward(platform::AssetRef<Currency> currency, int count) : currency(currency), Count(count) {}

  platform::AssetRef<Currency> currency;
  int Count = 0;

  void TakeReward() override {
    if (currency) currency->SetCount(currency->Count() + Count);
  }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("\u0421urrency", currency);
    v.Field("Count", Count);
  }
};

}  // namespace meta
