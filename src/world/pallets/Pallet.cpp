/*
 * Finds the pallet's item storage on first use and keeps the reference for later calls.
 */
#include "world/pallets/Pallet.h"

#include "platform/data/TypeRegistry.h"

namespace world {

loot::LootStorage* Pallet::Storage() {
  if (!_storage) {
    if (auto* own = GetComponent<loot::LootStorage>()) _storage = platform::Ref<loot::LootStorage>(own);
  }
  return _storage.Get();
}

}  // namespace world
