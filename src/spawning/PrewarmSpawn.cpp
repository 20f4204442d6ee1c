/*
 * Fills the scene in one go at Begin by asking the bound control for a spawn once per listed
 * template.
 */
#include "spawning/PrewarmSpawn.h"

#include "platform/data/TypeRegistry.h"
#include "spawning/SpawnControl.h"

namespace spawning {

void PrewarmSpawn::Begin() {
  SpawnControl* control = Control();
  if (!control) return;
  spawning::Spawner* spawner = control->Spawner();
  SpawnContainer* container = spawner ? spawner->Container() : nullptr;
  // Read once before the loop. Without a spawner or container it is 0, so nothing is attempted; a
  // failed attempt does not end the loop.
  const std::size_t attempts = container ? container->Templates.size() : 0;
  for (std::size_t i = 0; i < attempts; ++i) control->TrySpawnFromContainer();
}

}  // namespace spawning
