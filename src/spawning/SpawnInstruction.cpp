#include "spawning/SpawnInstruction.h"

#include "platform/data/TypeRegistry.h"

namespace spawning {

PT_REGISTER_TYPE(WaveProgress);

}  // namespace spawning
