#include "world/traffic/TrafficConfig.h"

#include "platform/data/TypeRegistry.h"

namespace world {}  // namespace world
