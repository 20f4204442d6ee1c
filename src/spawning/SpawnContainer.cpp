#include "spawning/SpawnContainer.h"

#include "platform/data/TypeRegistry.h"

namespace spawning {

void SpawnContainer::Init(int capacity) {
  Instances = std::vector<platform::Ref<platform::GameObject>>();
  if (capacity > 0) Instances.reserve(static_cast<std::size_t>(capacity));
}

}  // namespace spawning
