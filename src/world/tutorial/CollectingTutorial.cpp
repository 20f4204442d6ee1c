/*
 * Connects the tutorial's start and end, the producer's set-up event and the storage's changes to
 * one locker. The producer's event leads to TryBegin, whose Started event runs Process; later
 * storage changes run it again until the storage is full and the locker opens. Separately, a
 * delayed call sets the locker from the stored completion. Awake and Start remember what they
 * subscribed to, and OnDestroy undoes exactly that.
 */
#include "world/tutorial/CollectingTutorial.h"

#include "foundation/events/EventManager.h"
#include "loot/PlayerInfo.h"
#include "platform/data/TypeRegistry.h"

namespace world {

void CollectingTutorial::Awake() {
  if (!_coreComponent) _coreComponent = platform::Ref<Tutorial>(GetComponent<Tutorial>());
  // The tutorial is subscribed before the producer is checked, because BeginTutorial below may
  // start it at once and Process has to hear that start.
  if (Tutorial* tutorial = _coreComponent.Get()) {
    tutorial->Callbacks.Started.Add({this, &CollectingTutorial::Process});
    tutorial->Callbacks.Ended.Add({this, &CollectingTutorial::Complete});
    _subscribedTutorial = _coreComponent;
  }
  if (loot::ItemSpawnInstructor* instructor = _spawnInstructor.Get()) {
    instructor->InsctructionsApplied.Add({this, &CollectingTutorial::BeginTutorial});
    _subscribedInstructor = _spawnInstructor;
    // A producer set up before this component was created has raised its event already.
    if (instructor->IsInitialized()) BeginTutorial();
  }
}

void CollectingTutorial::Start() {
  if (loot::LootStorage* storage = CountedStorage()) {
    storage->Collection.OnChanged().Add({this, &CollectingTutorial::Process});
    _subscribedStorage = platform::Ref<loot::LootStorage>(storage);
  }
  InvokeAtTime(kStoredStateDelay, [this] { ApplyStoredState(); });
}

loot::LootStorage* CollectingTutorial::CountedStorage() const {
  if (loot::LootStorage* storage = _storage.Get()) return storage;
  loot::PlayerInfo* player = loot::PlayerInfo::Instance();
  return player ? player->GetComponent<loot::LootStorage>() : nullptr;
}

void CollectingTutorial::BeginTutorial() {
  if (Tutorial* tutorial = _coreComponent.Get()) tutorial->TryBegin();
}

void CollectingTutorial::ApplyStoredState() {
  meta::MonoUnlock* locker = _locker.Get();
  if (!locker) return;
  // The tutorial may have filled the storage within the delay, so the flag is checked as well;
  // without it this call would lock an opened locker again.
  if (Tutorial::Completed() || _openedByTutorial)
    locker->Unlock();
  else
    locker->Lock();
}

void CollectingTutorial::Process() {
  const Tutorial* tutorial = _coreComponent.Get();
  // Storage changes arrive whether or not the tutorial runs, and those outside it must not open
  // the locker.
  if (!tutorial || !tutorial->IsStarted) return;
  loot::LootStorage* storage = CountedStorage();
  if (!storage) return;
  if (utilities::RangeView* view = _rangeView.Get()) view->SetValues(storage->Quantity(), storage->Capacity());
  // With a capacity of 5, a quantity of 4 only updates the view and 5 goes on. Further changes
  // while the storage is full and the tutorial runs raise the event again.
  if (storage->Quantity() < storage->Capacity()) return;
  OpenLocker();
  foundation::EventManager::Invoke("Show_NPC1");
}

void CollectingTutorial::Complete() { OpenLocker(); }

void CollectingTutorial::OpenLocker() {
  // Set even when there is no locker, and before the unlock, so ApplyStoredState sees it from then
  // on.
  _openedByTutorial = true;
  if (meta::MonoUnlock* locker = _locker.Get()) locker->TryUnlock();
}

void CollectingTutorial::OnDestroy() {
  // The remembered references are used because the fields filled from data could point elsewhere
  // by now.
  if (Tutorial* tutorial = _subscribedTutorial.Get()) {
    tutorial->Callbacks.Started.Remove({this, &CollectingTutorial::Process});
    tutorial->Callbacks.Ended.Remove({this, &CollectingTutorial::Complete});
  }
  if (loot::ItemSpawnInstructor* instructor = _subscribedInstructor.Get())
    instructor->InsctructionsApplied.Remove({this, &CollectingTutorial::BeginTutorial});
  if (loot::LootStorage* storage = _subscribedStorage.Get())
    storage->Collection.OnChanged().Remove({this, &CollectingTutorial::Process});
}

void CollectingTutorial::Fields(platform::FieldVisitor& v) {
  v.Field("_spawnInstructor", _spawnInstructor);
  v.Field("_storage", _storage);
  v.Field("_locker", _locker);
  v.Field("_rangeView", _rangeView);
  v.Field("_coreComponent", _coreComponent);
}

}  // namespace world
