#include "player/movement/PlayerConfig.h"

#include "platform/data/TypeRegistry.h"

namespace player {
PT_REGISTER_TYPE(PlayerConfig);
}  // namespace player
