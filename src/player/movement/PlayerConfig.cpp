#include "player/movement/PlayerConfig.h"

#include "platform/data/TypeRegistry.h"

namespace player {}  // namespace player
