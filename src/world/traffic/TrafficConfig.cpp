#include "world/traffic/TrafficConfig.h"

#include "platform/data/TypeRegistry.h"

namespace world {
PT_REGISTER_TYPE(TrafficConfig);
}  // namespace world
