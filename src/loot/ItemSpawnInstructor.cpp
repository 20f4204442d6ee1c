/*
 * Turns spawned objects into stored items in two stages. Awake applies the catalogue entry to the
 * spawn container and the interval, then subscribes to the spawner. Each spawned item joins a
 * waiting list and, after a delay, gets its model and moves to the pallet's storage. SyncPile
 * copies the length of that list to the pile, so that points are handed out with the waiting items
 * counted.
 */
#include "loot/ItemSpawnInstructor.h"

#include <algorithm>
#include <cmath>

#include "foundation/startup/Logging.h"
#include "foundation/storage/ComponentStorage.h"
#include "loot/ItemStorageSpawnPointProvider.h"
#include "loot/Pallet.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/text/Numbers.h"
#include "spawning/IntervalSpawn.h"
#include "spawning/SpawnControl.h"

namespace loot {

// Each early return leaves _initialized false, and StartProducing and OnItemCollected then do
// nothing.
void ItemSpawnInstructor::Awake() {
  _config = ItemsConfig::Get();
  const ItemsConfig::ItemSpawnPreferences* entry =
      _config ? _config->GetSpawnPreferencesBySpawnerId(_spawnerId) : nullptr;
  if (!entry) {
    foundation::Logging::LogError(_spawnerId + " not found in ItemsConfig");
    return;
  }
  // NaN compares false with <= 0, so the finite test is needed to reject it.
  if (!std::isfinite(entry->Interval) || entry->Interval <= 0.f) {
    foundation::Logging::LogError(_spawnerId +
                                  ": the spawn interval in ItemsConfig must be a positive number of seconds, got " +
                                  platform::FormatFixed(entry->Interval, 3) + "; this pallet does not spawn");
    return;
  }
  spawning::SpawnControl* control = _spawnController.Get();
  spawning::Spawner* spawner = control ? control->Spawner() : nullptr;
  spawning::SpawnContainer* container = spawner ? spawner->Container() : nullptr;
  if (!container || !_spawn) {
    foundation::Logging::LogError(gameObject()->name +
                                  ": ItemSpawnInstructor needs a spawn control with a spawner, "
                                  "a spawn container and an interval spawn");
    return;
  }
  _preferences = *entry;
  container->Templates = {_preferences.Model.Data.Template};
  _spawn->Init(control, _preferences.Interval);
  // Set before the event is raised, so a listener that calls StartProducing is not turned away.
  _initialized = true;
  InsctructionsApplied.Invoke();
  spawner->Callbacks().Spawned.Add({this, &ItemSpawnInstructor::OnItemSpawned});
  _subscribedSpawner = platform::Ref<spawning::Spawner>(spawner);
}

void ItemSpawnInstructor::OnItemSpawned(platform::GameObject* spawned) {
  Loot* loot = foundation::ComponentStorage::GetElement<Loot>(spawned);
  if (!loot) return;
  const int id = loot->GetInstanceID();
  _pending.push_back({platform::Ref<Loot>(loot), id});
  SyncPile();
  InvokeAtTime(_delayBeforeInit, [this, id] { StoreSpawned(id); });
  LootStorage* storage = PalletStorage();
  // The new item is already in _pending and counts here: with a capacity of 10, 7 stored and 3
  // waiting, the interval is stopped.
  if (storage && storage->Quantity() + PendingCount() >= storage->Capacity() && _spawn) _spawn->Complete();
}

void ItemSpawnInstructor::Store(const platform::Ref<Loot>& item) {
  Forget(item);
  Give(item);
}

void ItemSpawnInstructor::StoreSpawned(int instanceId) {
  auto it = std::find_if(_pending.begin(), _pending.end(), [&](const PendingItem& p) { return p.id == instanceId; });
  // The item may have been stored early by OnDisable; its entry is then gone and the late call
  // does nothing.
  if (it == _pending.end()) return;
  const platform::Ref<Loot> item = std::move(it->item);
  // Removed before Give, so that the item is not counted as both waiting and stored while the
  // storage takes it in.
  _pending.erase(it);
  SyncPile();
  Give(item);
}

void ItemSpawnInstructor::Give(const platform::Ref<Loot>& item) {
  Loot* loot = item.Get();
  if (!loot) return;
  // The model goes in first, so the item has its id and data by the time the storage receives it.
  ItemInitialization::Init(*loot, _preferences.Model);
  if (LootStorage* storage = PalletStorage()) storage->Add(item);
}

void ItemSpawnInstructor::Forget(const platform::Ref<Loot>& item) {
  auto it =
      std::find_if(_pending.begin(), _pending.end(), [&](const PendingItem& p) { return p.item.Raw() == item.Raw(); });
  if (it != _pending.end()) _pending.erase(it);
  SyncPile();
}

void ItemSpawnInstructor::StartProducing() {
  if (!_initialized || !_spawn) return;
  LootStorage* storage = PalletStorage();
  // With a capacity of 10, 8 stored and 2 waiting, the sum is not below 10 and production stays
  // off until room appears.
  if (!storage || storage->Quantity() + PendingCount() < storage->Capacity()) _spawn->Begin();
}

void ItemSpawnInstructor::StopProducing() {
  if (_spawn) _spawn->Complete();
}

void ItemSpawnInstructor::OnItemCollected(platform::Ref<Loot>) {
  if (!_initialized || !_spawn) return;
  if (const Pallet* pallet = _pallet.Get(); pallet && pallet->IsLocked()) return;
  LootStorage* storage = PalletStorage();
  if (!storage) return;
  // Just the stored items are tested here; the pile's TryGetParameters adds the waiting ones
  // before it gives out a point.
  if (storage->IsEmpty() || !storage->IsFull()) _spawn->Begin();
}

// The delayed stores die with the component's routines, so the items still waiting are stored
// now rather than left on the pallet outside its storage.
void ItemSpawnInstructor::OnDisable() {
  if (_pending.empty() || gameObject()->isDestroying() || platform::Engine::Current().isQuitting()) return;
  // Moved out before the loop because Store calls Forget, which may erase from _pending. Forget
  // then finds no entry but still brings the pile's count down to 0.
  std::vector<PendingItem> waiting = std::move(_pending);
  _pending.clear();
  for (const PendingItem& pending : waiting) Store(pending.item);
}

void ItemSpawnInstructor::OnDestroy() {
  if (spawning::Spawner* spawner = _subscribedSpawner.Get())
    spawner->Callbacks().Spawned.Remove({this, &ItemSpawnInstructor::OnItemSpawned});
  _subscribedSpawner.Reset();
}

LootStorage* ItemSpawnInstructor::PalletStorage() const {
  Pallet* pallet = _pallet.Get();
  return pallet ? pallet->Storage() : nullptr;
}

ItemStorageSpawnPointProvider* ItemSpawnInstructor::Pile() const {
  spawning::SpawnControl* control = _spawnController.Get();
  // Null when the control uses another kind of provider; SyncPile then has nothing to update.
  return control ? dynamic_cast<ItemStorageSpawnPointProvider*>(control->ParameterProvider.get()) : nullptr;
}

void ItemSpawnInstructor::SyncPile() {
  if (auto* pile = Pile()) pile->Pending = PendingCount();
}

void ItemSpawnInstructor::Fields(platform::FieldVisitor& v) {
  v.Field("_spawnerId", _spawnerId);
  v.Field("_pallet", _pallet);
  v.Field("_spawnController", _spawnController);
  v.Field("_spawn", _spawn);
  v.Field("_delayBeforeInit", _delayBeforeInit);
}

}  // namespace loot
