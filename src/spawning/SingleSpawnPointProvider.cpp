#include "spawning/SingleSpawnPointProvider.h"

#include "platform/data/TypeRegistry.h"

namespace spawning {

PT_REGISTER_TYPE(SingleSpawnPointProvider);

}  // namespace spawning
