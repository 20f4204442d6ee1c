#pragma once
#include "meta/Currency.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"
#include "utilities/RootProvider.h"
#include "utilities/views/DigitalIntCounter.h"

namespace player {

// Shows income waiting to be collected and credits it to a currency on request (all for scene
// callbacks). _updateAction is the scene's reaction to new income (a sound, a pop).
class IncomeView : public platform::Behaviour {
  PT_REFLECT(player, IncomeView)

 public:
  int gain = 0;

  // Remembers the income, rolls the counter to it, shows the view and runs _updateAction.
  void UpdateValue(int value);
  void ResetValue();
  // Adds the income to the currency, forgets it and refreshes the shop.
  void GetGain();
  void Hide();

  void Bind(platform::Poly<utilities::RootProvider> root, utilities::DigitalIntCounter* counter,
            meta::Currency* currency);
  platform::CallbackList<>& updateAction() { return _updateAction; }
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Poly<utilities::RootProvider> _root;
  platform::Ref<utilities::DigitalIntCounter> _intCounter;
  platform::AssetRef<meta::Currency> _currency;
  platform::CallbackList<> _updateAction;
};

}  // namespace player
