/*
 * Starts and stops a receiver's asks as droppers enter and leave a volume. The dropper inside is
 * remembered together with the collector on its object, and both an unblocking and a newly
 * collected item lead to ServeOccupant, which renews the asks. Entering goes straight to the
 * receiver instead, and only while the trigger is not blocked.
 */
#include "loot/LootDropTrigger.h"

#include "foundation/storage/ComponentStorage.h"
#include "loot/LootCollector.h"
#include "loot/LootDropper.h"
#include "loot/PlayerInfo.h"
#include "platform/core/Action.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace loot {

void LootDropTrigger::TrySendRequestAvoidTrigger(platform::GameObject* go) {
  LootDropper* dropper = foundation::ComponentStorage::GetElement<LootDropper>(go);
  LootDropReceiver* receiver = _receiver.Get();
  if (dropper && receiver) receiver->TrySendRequest(dropper);
}

void LootDropTrigger::SetIsBlocked(bool value) {
  // Only a change from blocked to unblocked serves the occupant; setting false twice does nothing
  // the second time. The new value must be stored first, since ServeOccupant reads isBlocked.
  const bool unblocked = isBlocked && !value;
  isBlocked = value;
  if (unblocked) ServeOccupant();
}

void LootDropTrigger::OnTriggerEnter(platform::Collider* other) {
  if (!other) return;
  if (other->CompareTag(kPlayerTag)) {
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetCurrentLootDropTrigger(this);
  }
  // The occupant is recorded even while the trigger is blocked, otherwise unblocking would find
  // nobody to serve.
  if (LootDropper* dropper = foundation::ComponentStorage::GetElement<LootDropper>(other))
    Occupy(dropper, foundation::ComponentStorage::GetElement<LootCollector>(other));
  if (!isBlocked) TrySendRequestAvoidTrigger(other->gameObject());
}

void LootDropTrigger::OnTriggerExit(platform::Collider* other) {
  if (!other) return;
  if (other->CompareTag(kPlayerTag)) {
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetCurrentLootDropTrigger(nullptr);
  }
  if (LootDropper* dropper = foundation::ComponentStorage::GetElement<LootDropper>(other)) {
    if (dropper == _occupant.Get()) ForgetOccupant();
    if (LootDropReceiver* receiver = _receiver.Get()) receiver->CancelAllRequests();
  }
}

void LootDropTrigger::Occupy(LootDropper* dropper, LootCollector* collector) {
  // Dropping the old listener first keeps a dropper that enters twice, for instance through a
  // second collider, from being subscribed twice.
  ForgetOccupant();
  _occupant = platform::Ref<LootDropper>(dropper);
  _occupantCollector = platform::Ref<LootCollector>(collector);
  // A dropper without a collector is still an occupant, but then only unblocking serves it again.
  if (collector)
    collector->Events()._collected.AddListener(
        platform::Action<ItemModel>(this, &LootDropTrigger::OnOccupantCollected));
}

void LootDropTrigger::ForgetOccupant() {
  if (LootCollector* collector = _occupantCollector.Get())
    collector->Events()._collected.RemoveListener(
        platform::Action<ItemModel>(this, &LootDropTrigger::OnOccupantCollected));
  _occupant = nullptr;
  _occupantCollector = nullptr;
}

void LootDropTrigger::ServeOccupant() {
  LootDropper* dropper = _occupant.Get();
  LootDropReceiver* receiver = _receiver.Get();
  // TrySendRequest would add a second stream beside a running one, while RenewRequest steps in
  // only when no asks are left. With capacity 3, nothing happens after one ask of a running
  // stream; after the third, the count returns to 0 and one new stream starts.
  if (!isBlocked && dropper && receiver) receiver->RenewRequest(dropper);
}

void LootDropTrigger::Fields(platform::FieldVisitor& v) {
  v.Field("_receiver", _receiver);
  v.Field("isBlocked", isBlocked);
}

}  // namespace loot
