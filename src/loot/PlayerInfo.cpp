/*
 * Remembers the loot areas the character stands in, with a different replacement rule for collect
 * and drop triggers.
 */
#include "loot/PlayerInfo.h"

#include "loot/LootCollectTrigger.h"
#include "loot/LootDropTrigger.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/RefCodec.h"

namespace loot {

platform::Ref<PlayerInfo> PlayerInfo::_instance;

void PlayerInfo::SetCurrentLootCollectTrigger(LootCollectTrigger* trigger) {
  currentLootCollectTrigger = platform::Ref<LootCollectTrigger>(trigger);
}

void PlayerInfo::SetCurrentLootDropTrigger(LootDropTrigger* trigger) {
  // With area A stored, a call with B changes nothing; A has to be cleared with null before B can
  // be stored.
  if (currentLootDropTrigger && trigger) return;
  currentLootDropTrigger = platform::Ref<LootDropTrigger>(trigger);
}

void PlayerInfo::Fields(platform::FieldVisitor& v) {
  v.Field("currentLootDropTrigger", currentLootDropTrigger);
  v.Field("currentLootCollectTrigger", currentLootCollectTrigger);
}

}  // namespace loot
