/*
 * Turns physics enter and exit into requests on a sender. A collector that enters becomes the
 * occupant and is served if it has room; an item leaving its stack later asks the sender again.
 * The occupant and the stack being listened to are set together and cleared together, so at most
 * one removal listener is held at a time. Player tracking is separate and depends on the
 * collider's tag alone.
 */
#include "loot/LootCollectTrigger.h"

#include "foundation/storage/ComponentStorage.h"
#include "loot/LootCollector.h"
#include "loot/PlayerInfo.h"
#include "platform/core/Action.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace loot {

void LootCollectTrigger::OnTriggerEnter(platform::Collider* other) {
  if (!other) return;
  if (other->CompareTag(kPlayerTag)) {
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetCurrentLootCollectTrigger(this);
  }
  LootCollector* collector = foundation::ComponentStorage::GetElement<LootCollector>(other);
  if (collector) Occupy(collector);
  LootSender* sender = _sender.Get();
  if (collector && sender && collector->CanCollect()) sender->RequestSend(collector);
}

void LootCollectTrigger::OnTriggerExit(platform::Collider* other) {
  if (!other) return;
  if (other->CompareTag(kPlayerTag)) {
    PlayerInfo* info = PlayerInfo::Instance();
    // Volumes can overlap: if the player enters B before leaving A, A's exit finds B recorded and
    // must leave it there.
    if (info && info->GetCurrentLootCollectTrigger() == this) info->SetCurrentLootCollectTrigger(nullptr);
  }
  if (LootCollector* collector = foundation::ComponentStorage::GetElement<LootCollector>(other)) {
    if (collector == _occupant.Get()) ForgetOccupant();
    if (LootSender* sender = _sender.Get()) sender->CancelAllRequests();
  }
}

void LootCollectTrigger::Occupy(LootCollector* collector) {
  ForgetOccupant();
  _occupant = platform::Ref<LootCollector>(collector);
  // The stack gets its own reference, so the listener is later removed from the storage it was
  // added to, even if the collector has been given another one since.
  _occupantStack = platform::Ref<LootStorage>(collector->Storage());
  if (LootStorage* stack = _occupantStack.Get())
    stack->Callbacks._onItemRemoved.AddListener(
        platform::Action<platform::Ref<Loot>>(this, &LootCollectTrigger::OnOccupantItemRemoved));
}

void LootCollectTrigger::ForgetOccupant() {
  if (LootStorage* stack = _occupantStack.Get())
    stack->Callbacks._onItemRemoved.RemoveListener(
        platform::Action<platform::Ref<Loot>>(this, &LootCollectTrigger::OnOccupantItemRemoved));
  _occupant = nullptr;
  _occupantStack = nullptr;
}

void LootCollectTrigger::OnOccupantItemRemoved(platform::Ref<Loot>) {
  LootCollector* collector = _occupant.Get();
  LootSender* sender = _sender.Get();
  if (collector && sender && collector->CanCollect() && !sender->IsSending()) sender->RequestSend(collector);
}

}  // namespace loot
