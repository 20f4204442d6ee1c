#pragma once
#include <vector>

#include "loot/LootStorage.h"
#include "platform/scene/RefCodec.h"
#include "spawning/SpawnParameterProvider.h"

namespace loot {

// The pile of a pallet: one point per storage place, filled in order. With n items stored the
// next item goes to point n (precisely: one past the first position of the last stored item),
// parented to that point; a full storage refuses.
//
// Items reach the storage only after a delay, so the pile also counts the items placed on it
// that are not stored yet (Pending) towards the capacity, and a point that already holds an item
// is passed over for the next free one: two items never share a point.
class ItemStorageSpawnPointProvider : public spawning::SpawnParameterProvider {
  PT_REFLECT(loot, ItemStorageSpawnPointProvider)

 public:
  // Items placed on the pile and not yet in the storage; kept by whoever stores them later.
  int Pending = 0;

  bool TryGetParameters(spawning::SpawnParameters& parameters) override;
  spawning::SpawnParameters GetParameters() override;

  LootStorage* storage() const { return _storage.Get(); }
  void SetStorage(LootStorage* storage) { _storage = platform::Ref<LootStorage>(storage); }
  std::vector<platform::Ref<platform::Transform>>& points() { return _points; }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("_storage", _storage);
    v.Field("_points", _points);
  }

 private:
  // The point index the next item takes; -1 when every point holds an item.
  int NextIndex() const;
  bool Occupied(std::size_t index) const;

  platform::Ref<LootStorage> _storage;
  std::vector<platform::Ref<platform::Transform>> _points;
  bool _reportedShortage = false;
};

}  // namespace loot
