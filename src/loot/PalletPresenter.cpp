/*
 * Keeps a counter equal to the total cost of the stored items. It is filled once in Awake, then
 * recomputed in full whenever the collection reports a change.
 */
#include "loot/PalletPresenter.h"

#include "platform/data/TypeRegistry.h"

namespace loot {

void PalletPresenter::Awake() { UpdateCounter(); }

void PalletPresenter::Start() {
  if (LootStorage* storage = _storage.Get()) {
    storage->Collection.OnChanged().Add({this, &PalletPresenter::UpdateCounter});
    // Remembers which storage was subscribed to, because the public _storage may point elsewhere
    // by the time OnDestroy unsubscribes.
    _subscribed = _storage;
  }
}

void PalletPresenter::OnDestroy() {
  if (LootStorage* storage = _subscribed.Get())
    storage->Collection.OnChanged().Remove({this, &PalletPresenter::UpdateCounter});
  _subscribed.Reset();
}

void PalletPresenter::UpdateCounter() {
  LootStorage* storage = _storage.Get();
  utilities::IntCounterView* counter = _intCounter.Get();
  // Without a storage the counter keeps its last number.
  if (!storage || !counter) return;
  std::int64_t sum = 0;
  for (const platform::Ref<Loot>& item : storage->Collection)
    if (const Loot* loot = item.Get()) sum += loot->Model.Cost;
  counter->UpdateValue(sum);
}

}  // namespace loot
