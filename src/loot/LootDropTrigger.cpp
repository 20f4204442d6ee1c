#include "loot/LootDropTrigger.h"

#include "foundation/storage/ComponentStorage.h"
#include "loot/LootDropper.h"
#include "loot/PlayerInfo.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace loot {

void LootDropTrigger::TrySendRequestAvoidTrigger(platform::GameObject* go) {
  LootDropper* dropper = foundation::ComponentStorage::GetElement<LootDropper>(go);
  LootDropReceiver* receiver = _receiver.Get();
  if (dropper && receiver) receiver->TrySendRequest(dropper);
}

void LootDropTrigger::OnTriggerEnter(platform::Collider* other) {
  if (!other) return;
  if (other->CompareTag(kPlayerTag)) {
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetCurrentLootDropTrigger(this);
  }
  if (!isBlocked) TrySendRequestAvoidTrigger(other->gameObject());
}

void LootDropTrigger::OnTriggerExit(platform::Collider* other) {
  if (!other) return;
  if (other->CompareTag(kPlayerTag)) {
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetCurrentLootDropTrigger(nullptr);
  }
  if (foundation::ComponentStorage::GetElement<LootDropper>(other)) {
    if (LootDropReceiver* receiver = _receiver.Get()) receiver->CancelAllRequests();
  }
}

void LootDropTrigger::Fields(platform::FieldVisitor& v) {
  v.Field("_receiver", _receiver);
  v.Field("isBlocked", isBlocked);
}

}  // namespace loot
