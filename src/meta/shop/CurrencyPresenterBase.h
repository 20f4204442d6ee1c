#pragma once
#include <cstdint>

#include "meta/Currency.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Behaviour.h"

namespace meta::shop {

// Shows one currency on the shop screens; listens to its count from creation to destruction.
class CurrencyPresenterBase : public platform::Behaviour {
 public:
  platform::AssetRef<Currency> ObservableCurrency;

  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("ObservableCurrency", ObservableCurrency); }

 protected:
  std::int64_t Count() const { return ObservableCurrency ? ObservableCurrency->Count() : 0; }
  virtual void OnCountChanged(std::int64_t change) = 0;

 private:
  void Changed(std::int64_t change) { OnCountChanged(change); }
  platform::AssetRef<Currency> _listened;
};

}  // namespace meta::shop
