#pragma once
#include "loot/IStrengthLevelSource.h"
#include "loot/LootStorage.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// The tray under the hands: shown unless the stack is empty at a strength level above 1 (from
// level 2 on the character carries with bare hands when it has nothing), hidden while disabled.
// Without a strength source the level counts as 0.
class Tray : public platform::Behaviour {
  PT_REFLECT(loot, Tray)

 public:
  int StrengthLevel() const;
  void SetStrengthSource(platform::Component* source);
  void SetModel(platform::GameObject* model) { _model = platform::Ref<platform::GameObject>(model); }
  void SetStorage(LootStorage* storage) { _storage = platform::Ref<LootStorage>(storage); }

  void Update() override;
  void OnDisable() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::GameObject> _model;
  platform::Ref<LootStorage> _storage;
  platform::Ref<platform::Behaviour> _movement;  // kept for the scene; not read
  platform::Ref<IStrengthLevelSource> _strengthUpgradeBehavior;
};

}  // namespace loot
