/*
 * Keeps the list of spawned copies and the count of those already let go.
 */
#include "spawning/SpawnContainer.h"

#include <vector>

#include "platform/data/TypeRegistry.h"

namespace spawning {

void SpawnContainer::Init(int capacity) {
  Instances = std::vector<platform::Ref<platform::GameObject>>();
  _dropped = 0;
  if (capacity > 0) Instances.reserve(static_cast<std::size_t>(capacity));
}

void InfiniteSpawnContainer::Record(platform::GameObject* copy) {
  // Moves dead entries into _dropped, so Count() is unchanged by the sweep: 5 listed with 2 dead
  // become 3 + 2, then 6 with the new copy.
  _dropped +=
      static_cast<int>(std::erase_if(Instances, [](const platform::Ref<platform::GameObject>& r) { return !r; }));
  SpawnContainer::Record(copy);
}

}  // namespace spawning
