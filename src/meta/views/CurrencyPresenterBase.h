#pragma once
#include <cstdint>

#include "meta/Currency.h"
#include "meta/views/CurrencyViewBase.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace meta {

// Shows one currency on screen. Listens to its count from creation to destruction (the asset
// outlives the scene) and lets the view show the currency when created.
class CurrencyPresenterBase : public platform::Behaviour {
 public:
  platform::AssetRef<Currency> ObservableCurrency;
  platform::Ref<CurrencyViewBase> View;

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  std::int64_t Count() const { return ObservableCurrency ? ObservableCurrency->Count() : 0; }
  virtual void OnCurrencyCountChanged(std::int64_t change) = 0;

 private:
  void Changed(std::int64_t change) { OnCurrencyCountChanged(change); }
  // The currency listened to, so the listener leaves the same asset it joined.
  platform::AssetRef<Currency> _listened;
};

}  // namespace meta
