/*
 * Holds the loot triggers the player is currently using, with different rules for replacing them:
 * the collect slot takes whatever comes last, while the drop slot keeps its first trigger until
 * cleared.
 */
#include "player/movement/PlayerInfo.h"

#include "loot/LootCollectTrigger.h"
#include "loot/LootDropTrigger.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/RefCodec.h"

namespace player {

platform::Ref<PlayerInfo> PlayerInfo::_instance;

void PlayerInfo::SetCurrentLootCollectTrigger(loot::LootCollectTrigger* trigger) {
  currentLootCollectTrigger = platform::Ref<loot::LootCollectTrigger>(trigger);
}

void PlayerInfo::SetCurrentLootDropTrigger(loot::LootDropTrigger* trigger) {
  // With A stored, setting B is ignored; passing null empties the slot, and then B is accepted.
  if (currentLootDropTrigger && trigger) return;
  currentLootDropTrigger = platform::Ref<loot::LootDropTrigger>(trigger);
}

void PlayerInfo::Fields(platform::FieldVisitor& v) {
  v.Field("currentLootDropTrigger", currentLootDropTrigger);
  v.Field("currentLootCollectTrigger", currentLootCollectTrigger);
}

}  // namespace player
