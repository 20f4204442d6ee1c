/*
 * Enters the concrete spawning types in the type registry, together with the methods that are
 * reachable by name.
 */
#include "spawning/RegisterTypes.h"

#include "platform/data/TypeRegistry.h"
#include "spawning/FreePointProvider.h"
#include "spawning/FreeSphereCondition.h"
#include "spawning/IntervalSpawn.h"
#include "spawning/PrewarmSpawn.h"
#include "spawning/RandomSpawnPointProvider.h"
#include "spawning/SequentialSpawn.h"
#include "spawning/SerialSpawnPointProvider.h"
#include "spawning/SingleSpawnPointProvider.h"
#include "spawning/SpawnContainer.h"
#include "spawning/SpawnControl.h"
#include "spawning/SpawnInstruction.h"
#include "spawning/SpawnTransformer.h"
#include "spawning/Spawner.h"
#include "spawning/TopScreenSpawnPointProvider.h"

namespace spawning {

// The abstract bases SpawnMode, SpawnContainer and SpawnParameterProvider are not added, just
// classes that can be created. A new provider, mode or container needs its own line here, as data
// picks a provider by its type name.
void RegisterTypes(platform::TypeRegistry& registry) {
  // spawning
  registry.Add<FreePointProvider>();
  registry.Add<FreeSphereCondition>();
  // The string is the registered name and is separate from the C++ method: renaming the method
  // leaves the string, and whatever refers to it, unchanged.
  registry.Add<IntervalSpawn>().Method("Begin", &IntervalSpawn::Begin).Method("Complete", &IntervalSpawn::Complete);
  registry.Add<PrewarmSpawn>().Method("Begin", &PrewarmSpawn::Begin);
  registry.Add<RandomSpawnPointProvider>();
  registry.Add<SequentialSpawn>()
      .Method("Begin", &SequentialSpawn::Begin)
      .Method("Complete", &SequentialSpawn::Complete)
      .Method("SpawnNext", &SequentialSpawn::SpawnNext);
  registry.Add<SerialSpawnPointProvider>();
  // Declared in SerialSpawnPointProvider.h, so it has no include of its own.
  registry.Add<PresetSpawnPointProvider>();
  registry.Add<SingleSpawnPointProvider>();
  registry.Add<LimitedSpawnContainer>();
  registry.Add<InfiniteSpawnContainer>();
  registry.Add<SpawnControl>().Method("Complete", &SpawnControl::Complete);
  registry.Add<WaveProgress>();
  registry.Add<SpawnTransformer>();
  registry.Add<Spawner>().Method("Clear", &Spawner::Clear);
  registry.Add<TopScreenSpawnPointProvider>();
}

}  // namespace spawning
