#pragma once
#include "loot/LootStorage.h"
#include "meta/unlocks/MonoUnlock.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// A place where items are produced and stacked: its Storage holds the items lying on it, and its
// lock (monoUnlock) decides whether it produces. A pallet without a lock is always open.
class Pallet : public platform::Behaviour {
  PT_REFLECT(loot, Pallet)

 public:
  // Unset, the LootStorage on the pallet's own object.
  LootStorage* Storage();
  void SetStorage(LootStorage* storage) { _storage = platform::Ref<LootStorage>(storage); }
  meta::MonoUnlock* Lock() const { return monoUnlock.Get(); }

  platform::Ref<meta::MonoUnlock> monoUnlock;

  // Opens the lock; an open pallet stays as it is.
  void Unlock();
  bool IsLocked() const;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("Storage", _storage);
    v.Field("monoUnlock", monoUnlock);
  }

 private:
  platform::Ref<LootStorage> _storage;
};

}  // namespace loot
