/*
 * Chooses the point for the next spawned item from two sources: the order of the storage and the
 * items actually parented to the points. TryGetParameters refuses when stored plus pending items
 * reach the capacity or when no point is free. Otherwise GetParameters works out the index again
 * and builds the parameters from that point.
 */
#include "loot/ItemStorageSpawnPointProvider.h"

#include <string>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace loot {

bool ItemStorageSpawnPointProvider::TryGetParameters(spawning::SpawnParameters& parameters) {
  // Reset first, so a refusal leaves default parameters and not those of an earlier call.
  parameters = spawning::SpawnParameters();
  LootStorage* storage = _storage.Get();
  if (!storage || storage->Quantity() + Pending >= storage->Capacity()) return false;
  if (!_reportedShortage && static_cast<int>(_points.size()) < storage->Capacity()) {
    _reportedShortage = true;
    platform::Log::Error("ItemStorageSpawnPointProvider of " + storage->gameObject()->name + ": " +
                         std::to_string(_points.size()) + " points for a storage of " +
                         std::to_string(storage->Capacity()) + " places; the pile stops at the last point");
  }
  if (NextIndex() < 0) return false;
  parameters = GetParameters();
  return true;
}

spawning::SpawnParameters ItemStorageSpawnPointProvider::GetParameters() {
  const int index = NextIndex();
  if (index < 0) return spawning::SpawnParameters();
  return spawning::ParametersAt(_points[static_cast<std::size_t>(index)].Get(), true);
}

int ItemStorageSpawnPointProvider::NextIndex() const {
  std::size_t start = 0;
  if (LootStorage* storage = _storage.Get(); storage && storage->Collection.Count() > 0) {
    const auto& collection = storage->Collection;
    // With three different items stored, the last is at position 2 and the search starts at point
    // 3; points 0 to 2 are tried afterwards.
    start = static_cast<std::size_t>(collection.IndexOf(collection[collection.Count() - 1]) + 1);
  }
  // From the top of the pile upwards, then any gap below it.
  for (std::size_t i = start; i < _points.size(); ++i)
    if (!Occupied(i)) return static_cast<int>(i);
  for (std::size_t i = 0; i < start && i < _points.size(); ++i)
    if (!Occupied(i)) return static_cast<int>(i);
  return -1;
}

bool ItemStorageSpawnPointProvider::Occupied(std::size_t index) const {
  platform::Transform* point = _points[index].Get();
  // A missing point counts as occupied, so NextIndex never returns an index without a transform.
  if (!point) return true;
  // An item already being destroyed no longer blocks its point.
  for (platform::Transform* child : point->children())
    if (!child->gameObject()->isDestroying() && child->gameObject()->GetComponent<Loot>()) return true;
  return false;
}

}  // namespace loot
