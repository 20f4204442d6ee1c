#pragma once
#include "meta/Currency.h"
#include "meta/IReward.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldCodecs.h"
#include "platform/text/Numbers.h"

namespace meta {

// An amount of one currency, added when taken (the sum stops at the count's limit; the win popup
// hands one out too). The data name of the currency field starts with the Cyrillic capital Es
// (U+0421), as stored records have it.
class CurrencyReward : public IReward {
  PT_REFLECT(meta, CurrencyReward)

 public:
  CurrencyReward() = default;
  CurrencyReward(platform::AssetRef<Currency> currency, std::int64_t count) : currency(currency), Count(count) {}

  platform::AssetRef<Currency> currency;
  std::int64_t Count = 0;

  void TakeReward() override {
    if (currency) currency->AddCount(Count);
  }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("\u0421urrency", currency);
    v.Field("Count", Count);
  }
};

}  // namespace meta
