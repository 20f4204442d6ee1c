#pragma once
#include "loot/LootStorage.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// A place where items are produced and stacked: its Storage holds the items lying on it.
class Pallet : public platform::Behaviour {
  PT_REFLECT(loot, Pallet)

 public:
  // Unset, the LootStorage on the pallet's own object.
  LootStorage* Storage();
  void SetStorage(LootStorage* storage) { _storage = platform::Ref<LootStorage>(storage); }

  void Fields(platform::FieldVisitor& v) override { v.Field("Storage", _storage); }

 private:
  platform::Ref<LootStorage> _storage;
};

}  // namespace loot
