#include "loot/PickapableItemVisualHandler.h"

#include "loot/ItemInfo.h"
#include "platform/data/TypeRegistry.h"

namespace loot {}  // namespace loot
