#pragma once
#include "loot/ItemSpawnInstructor.h"
#include "loot/LootStorage.h"
#include "meta/unlocks/MonoUnlock.h"
#include "platform/scene/RefCodec.h"
#include "utilities/ExtendedMono.h"
#include "utilities/views/RangeView.h"
#include "world/tutorial/Tutorial.h"

namespace world {

// The tutorial's collecting step: it begins when the tutorial pallet's producer is set up, shows
// how full the counted storage is, and once it is full opens the locker and points out the first
// townsperson ("Show_NPC1"). Without a storage set in data it counts the character's carried
// stack. A tutorial completed in an earlier run does not begin again; its locker opens 0.1 s
// after start.
class CollectingTutorial : public utilities::ExtendedMono {
  PT_REFLECT(world, CollectingTutorial)

 public:
  static constexpr float kStoredStateDelay = 0.1f;

  // Shows the storage's filling; when it is full, opens the locker and raises "Show_NPC1".
  void Process();
  // Opens the locker.
  void Complete();

  loot::LootStorage* CountedStorage() const;
  loot::ItemSpawnInstructor* SpawnInstructor() const { return _spawnInstructor.Get(); }
  meta::MonoUnlock* Locker() const { return _locker.Get(); }
  Tutorial* Core() const { return _coreComponent.Get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void BeginTutorial();
  void ApplyStoredState();
  void OpenLocker();

  platform::Ref<loot::ItemSpawnInstructor> _spawnInstructor;
  platform::Ref<loot::LootStorage> _storage;
  platform::Ref<meta::MonoUnlock> _locker;
  platform::Ref<utilities::RangeView> _rangeView;
  platform::Ref<Tutorial> _coreComponent;

  platform::Ref<loot::ItemSpawnInstructor> _subscribedInstructor;
  platform::Ref<Tutorial> _subscribedTutorial;
  platform::Ref<loot::LootStorage> _subscribedStorage;
  // Set once the tutorial has opened the locker: the delayed start-up lock leaves it open.
  bool _openedByTutorial = false;
};

}  // namespace world
