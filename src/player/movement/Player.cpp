#include "player/movement/Player.h"

#include "platform/data/TypeRegistry.h"

namespace player {
PT_REGISTER_TYPE(Player);
}  // namespace player
