#pragma once
#include "loot/LootStorage.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace loot {

// Shows _sign (the "MAX" over the hands) exactly while _storage, the carried stack, is full: it
// follows every way the stack changes, capacity upgrades included, by looking once a frame.
class FullStackSign : public platform::Behaviour {
  PT_REFLECT(loot, FullStackSign)

 public:
  bool IsShown() const;
  void SetStorage(LootStorage* storage) { _storage = platform::Ref<LootStorage>(storage); }
  void SetSign(platform::Transform* sign) { _sign = platform::Ref<platform::Transform>(sign); }

  void Start() override { Refresh(); }
  void LateUpdate() override { Refresh(); }
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_storage", _storage);
    v.Field("_sign", _sign);
  }

 private:
  void Refresh();

  platform::Ref<LootStorage> _storage;
  platform::Ref<platform::Transform> _sign;
};

}  // namespace loot
