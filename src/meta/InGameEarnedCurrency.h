#pragma once
#include "foundation/events/EventDisposal.h"
#include "meta/Currency.h"
#include "meta/CurrencyReward.h"
#include "platform/core/Action.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/text/Numbers.h"

namespace meta {

// Sums how much the observed currency changed during the current game; the sum goes back to 0
// when a game ends.
class InGameEarnedCurrency : public platform::Behaviour {
  PT_REFLECT(meta, InGameEarnedCurrency)

 public:
  platform::AssetRef<Currency> ObservedCurrency;

  CurrencyReward GenerateReward() const { return CurrencyReward{ObservedCurrency, _count}; }
  std::int64_t count() const { return _count; }

  void OnEnable() override;
  void OnDisable() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("ObservedCurrency", ObservedCurrency);
    v.Field("_count", _count);
  }

 private:
  void OnCountChanged(std::int64_t different) { _count = platform::SaturatingAdd(_count, different); }

  std::int64_t _count = 0;
  foundation::EventDisposal _eventDisposal;
};

}  // namespace meta
