/*
 * While enabled, listens to the observed currency's count changes and sets its own count back to 0
 * on EndGame.
 */
#include "foundation/session/InGameEarnedCurrency.h"

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"

namespace foundation {

void InGameEarnedCurrency::OnEnable() {
  if (ObservedCurrency) ObservedCurrency->CountChanged().AddListener(platform::Action<int>(this, &InGameEarnedCurrency::OnCountChanged));
  AddTo(EventManager::Add(GameStatesEM::EndGame, NoArgAction([this] { _count = 0; })), _eventDisposal);
}

void InGameEarnedCurrency::OnDisable() {
  // Names the same object and method as in OnEnable, since this is a newly built action and not a
  // kept handle.
  if (ObservedCurrency) ObservedCurrency->CountChanged().RemoveListener(platform::Action<int>(this, &InGameEarnedCurrency::OnCountChanged));
  _eventDisposal.Dispose();
}

}  // namespace foundation
