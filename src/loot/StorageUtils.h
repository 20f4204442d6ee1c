#pragma once
#include "loot/LootStorage.h"

namespace loot {

// Removes the places of destroyed items from a storage (its removal callbacks fire for each).
// Allocation-free when nothing was destroyed.
inline int ForgetDestroyed(LootStorage& storage) {
  int removed = 0;
  for (int i = storage.Collection.Count() - 1; i >= 0; --i) {
    if (i < storage.Collection.Count() && !storage.Collection[i]) {
      storage.Remove(storage.Collection[i]);
      ++removed;
    }
  }
  return removed;
}

}  // namespace loot
