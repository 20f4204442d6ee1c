#include "loot/LootCollectTrigger.h"

#include "foundation/storage/ComponentStorage.h"
#include "loot/LootCollector.h"
#include "loot/PlayerInfo.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace loot {

void LootCollectTrigger::OnTriggerEnter(platform::Collider* other) {
  if (!other) return;
  if (other->CompareTag(kPlayerTag)) {
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetCurrentLootCollectTrigger(this);
  }
  LootCollector* collector = foundation::ComponentStorage::GetElement<LootCollector>(other);
  LootSender* sender = _sender.Get();
  if (collector && sender && collector->CanCollect()) sender->RequestSend(collector);
}

void LootCollectTrigger::OnTriggerExit(platform::Collider* other) {
  if (!other) return;
  if (other->CompareTag(kPlayerTag)) {
    PlayerInfo* info = PlayerInfo::Instance();
    if (info && info->GetCurrentLootCollectTrigger() == this) info->SetCurrentLootCollectTrigger(nullptr);
  }
  if (foundation::ComponentStorage::GetElement<LootCollector>(other)) {
    if (LootSender* sender = _sender.Get()) sender->CancelAllRequests();
  }
}

}  // namespace loot
