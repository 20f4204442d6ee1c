/*
 * Compares the sign's active state with the stack's fullness and calls SetActive only when they
 * differ.
 */
#include "loot/FullStackSign.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace loot {

bool FullStackSign::IsShown() const {
  const platform::Transform* sign = _sign.Get();
  return sign && sign->gameObject()->activeSelf();
}

void FullStackSign::Refresh() {
  platform::Transform* sign = _sign.Get();
  if (!sign) return;
  const LootStorage* storage = _storage.Get();
  // A capacity of zero never shows the sign, even if the storage reports itself full.
  const bool full = storage && storage->Capacity() > 0 && storage->IsFull();
  if (sign->gameObject()->activeSelf() != full) sign->gameObject()->SetActive(full);
}

}  // namespace loot
