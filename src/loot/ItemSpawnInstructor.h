#pragma once
#include <string>
#include <vector>

#include "loot/ItemsConfig.h"
#include "loot/Loot.h"
#include "loot/LootStorage.h"
#include "platform/scene/RefCodec.h"
#include "utilities/Event.h"
#include "utilities/ExtendedMono.h"

namespace spawning {
class SpawnControl;
class IntervalSpawn;
class Spawner;
}  // namespace spawning

namespace loot {

class ItemStorageSpawnPointProvider;
class Pallet;

// Binds a pallet's spawner to one catalogue entry (found by _spawnerId when the component is
// created): the spawner copies the entry's template at the entry's interval, and every copy is
// given the catalogue model and put into the pallet's storage _delayBeforeInit seconds later.
//
// Spawned items still waiting for their delay count as lying on the pallet: spawning stops as
// soon as stored plus waiting items reach the storage's capacity, and the pile gives the waiting
// ones their own points. An unknown spawner id or an interval that is not a positive number of
// seconds is reported once and leaves the pallet idle.
class ItemSpawnInstructor : public utilities::ExtendedMono {
  PT_REFLECT(loot, ItemSpawnInstructor)

 public:
  // Raised once the catalogue entry has been applied.
  utilities::Event<> InsctructionsApplied;

  // Bound in data to the pallet storage's item-removed list: restarts spawning while the pallet
  // has room.
  void OnItemCollected(platform::Ref<Loot> item);
  // Bound in data to the pallet lock's lists: an open pallet produces until it is full, a locked
  // one stops.
  void StartProducing();
  void StopProducing();

  bool IsInitialized() const { return _initialized; }
  // Spawned items not yet in the storage.
  int PendingCount() const { return static_cast<int>(_pending.size()); }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void OnItemSpawned(platform::GameObject* spawned);
  // A spawned item waiting for its model; the delayed store finds it by its instance id (a copy
  // taken again from the object pool gets a new one), so the routine's callback holds no handle.
  struct PendingItem {
    platform::Ref<Loot> item;
    int id = 0;
  };

  // Gives the waiting item its model and stores it.
  void Store(const platform::Ref<Loot>& item);
  void StoreSpawned(int instanceId);
  void Give(const platform::Ref<Loot>& item);
  void Forget(const platform::Ref<Loot>& item);
  LootStorage* PalletStorage() const;
  ItemStorageSpawnPointProvider* Pile() const;
  void SyncPile();

  std::string _spawnerId = "Pallet_Orange";
  platform::Ref<Pallet> _pallet;
  platform::Ref<spawning::SpawnControl> _spawnController;
  platform::Ref<spawning::IntervalSpawn> _spawn;
  float _delayBeforeInit = 0.5f;

  ItemsConfig* _config = nullptr;
  ItemsConfig::ItemSpawnPreferences _preferences;
  bool _initialized = false;
  platform::Ref<spawning::Spawner> _subscribedSpawner;
  std::vector<PendingItem> _pending;
};

}  // namespace loot
