#pragma once
#include <string_view>

#include "loot/CollectionStorage.h"
#include "loot/Loot.h"

namespace loot {

// The storage of items: a pallet's pile, the carried stack, a receiver's goods. It holds
// handles only; a destroyed item reads as absent but keeps its place until removed.
class LootStorage : public CollectionStorage<platform::Ref<Loot>> {
  PT_REFLECT(loot, LootStorage)

 public:
  int Capacity() const { return Parameters().Capacity; }
  // The first item, in storage order, whose model id equals `id` exactly; null when none.
  Loot* GetById(std::string_view id) const;
};

}  // namespace loot
