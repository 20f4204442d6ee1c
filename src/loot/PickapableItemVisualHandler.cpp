#include "loot/PickapableItemVisualHandler.h"

#include "loot/ItemInfo.h"
#include "platform/data/TypeRegistry.h"

namespace loot {

PT_REGISTER_TYPE(PickapableItemVisualHandler);
PT_REGISTER_TYPE(ItemInfo);

}  // namespace loot
