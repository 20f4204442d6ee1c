/*
 * Finds an item by model id with a linear scan that passes over handles without an item.
 */
#include "loot/LootStorage.h"

#include "platform/data/TypeRegistry.h"

namespace loot {

Loot* LootStorage::GetById(std::string_view id) const {
  for (const platform::Ref<Loot>& ref : Collection)
    if (Loot* loot = ref.Get(); loot && loot->Model.Id == id) return loot;
  return nullptr;
}

}  // namespace loot
