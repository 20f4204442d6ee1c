/*
 * Adds up the change amounts the observed currency reports while this component is enabled.
 * OnDisable hands RemoveListener the same object and method that OnEnable added, and
 * _eventDisposal holds the EndGame subscription in between.
 */
#include "meta/InGameEarnedCurrency.h"

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"

namespace meta {

void InGameEarnedCurrency::OnEnable() {
  if (ObservedCurrency)
    ObservedCurrency->CountChanged().AddListener(
        platform::Action<std::int64_t>(this, &InGameEarnedCurrency::OnCountChanged));
  foundation::AddTo(
      foundation::EventManager::Add(foundation::GameStatesEM::EndGame, foundation::NoArgAction([this] { _count = 0; })),
      _eventDisposal);
}

// The sum is kept, so changes made while disabled are missing from it after re-enabling.
void InGameEarnedCurrency::OnDisable() {
  if (ObservedCurrency)
    ObservedCurrency->CountChanged().RemoveListener(
        platform::Action<std::int64_t>(this, &InGameEarnedCurrency::OnCountChanged));
  _eventDisposal.Dispose();
}

}  // namespace meta
