#pragma once
#include "loot/LootStorage.h"
#include "platform/scene/RefCodec.h"

namespace world {

// A place where items are produced and stacked: its Storage holds the items lying on it.
class Pallet : public platform::Behaviour {
  PT_REFLECT(world, Pallet)

 public:
  // Unset, the LootStorage on the pallet's own object.
  loot::LootStorage* Storage();
  void SetStorage(loot::LootStorage* storage) { _storage = platform::Ref<loot::LootStorage>(storage); }

  void Fields(platform::FieldVisitor& v) override { v.Field("Storage", _storage); }

 private:
  platform::Ref<loot::LootStorage> _storage;
};

}  // namespace world
