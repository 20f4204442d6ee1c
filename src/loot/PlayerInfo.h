#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace loot {

class LootCollectTrigger;
class LootDropTrigger;

// Which loot areas the character stands in. The newest PlayerInfo created is the Instance.
class PlayerInfo : public platform::Behaviour {
  PT_REFLECT(loot, PlayerInfo)

 public:
  static PlayerInfo* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  platform::Ref<LootDropTrigger> currentLootDropTrigger;
  platform::Ref<LootCollectTrigger> currentLootCollectTrigger;

  // Always stores `trigger` (none clears).
  void SetCurrentLootCollectTrigger(LootCollectTrigger* trigger);
  LootCollectTrigger* GetCurrentLootCollectTrigger() const { return currentLootCollectTrigger.Get(); }
  // Stores `trigger` only when none is stored or it is none: the first drop area entered stays
  // until it is cleared.
  void SetCurrentLootDropTrigger(LootDropTrigger* trigger);
  LootDropTrigger* GetCurrentLootDropTrigger() const { return currentLootDropTrigger.Get(); }

  void Awake() override { _instance = platform::Ref<PlayerInfo>(this); }
  void Fields(platform::FieldVisitor& v) override;

 private:
  static platform::Ref<PlayerInfo> _instance;
};

}  // namespace loot
