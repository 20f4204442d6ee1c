#include "spawning/SpawnInstruction.h"

#include "platform/data/TypeRegistry.h"

namespace spawning {}  // namespace spawning
