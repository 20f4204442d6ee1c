#include "player/movement/Player.h"

#include "platform/data/TypeRegistry.h"

namespace player {}  // namespace player
