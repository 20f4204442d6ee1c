#pragma once
#include "platform/scene/Behaviour.h"

namespace loot {

// Marks an object as an item's for lookups; it has no data of its own.
class ItemInfo : public platform::Behaviour {
  PT_REFLECT(loot, ItemInfo)
};

}  // namespace loot
