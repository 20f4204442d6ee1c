#include "spawning/SingleSpawnPointProvider.h"

#include "platform/data/TypeRegistry.h"

namespace spawning {}  // namespace spawning
