#include "loot/Pallet.h"

#include "platform/data/TypeRegistry.h"

namespace loot {

LootStorage* Pallet::Storage() {
  if (!_storage) {
    if (auto* own = GetComponent<LootStorage>()) _storage = platform::Ref<LootStorage>(own);
  }
  return _storage.Get();
}

}  // namespace loot
