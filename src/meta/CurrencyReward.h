#pragma once
#include "meta/Currency.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldCodecs.h"

namespace meta {

// An amount of one currency, handed to the win popup when a level is won. The data name of the
// currency field starts with the Cyrillic capital Es (U+0421), as stored records have it.
struct CurrencyReward {
  platform::AssetRef<Currency> currency;
  int Count = 0;

  void Fields(platform::FieldVisitor& v) {
    v.Field("\u0421urrency", currency);
    v.Field("Count", Count);
  }
};

}  // namespace meta
