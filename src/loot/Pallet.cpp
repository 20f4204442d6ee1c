/*
 * Resolves a pallet's storage on demand and answers for its lock, with a missing lock counting as
 * open.
 */
#include "loot/Pallet.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace loot {

LootStorage* Pallet::Storage() {
  // A found component is kept for later calls; when there is none, the result is null.
  if (!_storage) {
    if (auto* own = GetComponent<LootStorage>()) _storage = platform::Ref<LootStorage>(own);
  }
  return _storage.Get();
}

void Pallet::Unlock() {
  platform::Log::Debug(gameObject()->name + " pallet unlocked");
  meta::MonoUnlock* lock = monoUnlock.Get();
  if (lock && lock->IsLocked()) lock->TryUnlock();
}

bool Pallet::IsLocked() const {
  const meta::MonoUnlock* lock = monoUnlock.Get();
  return lock && lock->IsLocked();
}

}  // namespace loot
