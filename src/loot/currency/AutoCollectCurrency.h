#pragma once
#include "loot/currency/CollectableCurrency.h"
#include "platform/scene/RefCodec.h"
#include "utilities/ExtendedMono.h"

namespace loot {

// Takes and sells its pickup _delay seconds (game time) after the pickup first becomes active,
// whether or not someone took it meanwhile (a second flight then starts; the first to arrive
// sells the pickup once). A pickup already sold (hiding on its way out) is left alone.
class AutoCollectCurrency : public utilities::ExtendedMono {
  PT_REFLECT(loot, AutoCollectCurrency)

 public:
  float delay() const { return _delay; }
  void SetDelay(float seconds) { _delay = seconds; }

  void Awake() override;
  void Start() override;
  void Fields(platform::FieldVisitor& v) override { v.FieldNotNegative("_delay", _delay); }

 private:
  float _delay = 5.f;
  platform::Ref<CollectableCurrency> _currency;
};

}  // namespace loot
