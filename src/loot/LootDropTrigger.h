#pragma once
#include "loot/ItemModel.h"
#include "loot/LootDropReceiver.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

class LootCollector;
class LootDropper;

// The volume in front of a receiver: a dropper that enters starts the receiver's asks (unless
// blocked), leaving cancels them. It also tells the character which drop area it is in.
//
// A dropper that stays inside is served again when what the receiver waits for changes, without
// stepping out and back in: when the trigger is unblocked (a townsperson's request appears) and
// when an item lands in that dropper's stack (its object's collector reports it collected). The
// receiver then starts a fresh round of asks if its running one has ended (LootDropReceiver::
// RenewRequest). An empty volume costs nothing.
class LootDropTrigger : public platform::Behaviour {
  PT_REFLECT(loot, LootDropTrigger)

 public:
  static constexpr std::string_view kPlayerTag = "Player";

  bool isBlocked = false;

  // Starts the receiver's asks for the dropper registered under `go`, if there is one.
  void TrySendRequestAvoidTrigger(platform::GameObject* go);
  // Unblocking serves a dropper already standing inside.
  void SetIsBlocked(bool value);
  LootDropReceiver* Receiver() const { return _receiver.Get(); }
  void SetReceiver(LootDropReceiver* receiver) { _receiver = platform::Ref<LootDropReceiver>(receiver); }
  // The dropper inside the volume (the last one that entered and has not left), or null.
  LootDropper* Occupant() const { return _occupant.Get(); }

  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
  // A volume switched off hears no exit: it forgets its occupant now.
  void OnDisable() override { ForgetOccupant(); }
  void OnDestroy() override { ForgetOccupant(); }
  void Fields(platform::FieldVisitor& v) override;

 private:
  void Occupy(LootDropper* dropper, LootCollector* collector);
  void ForgetOccupant();
  void ServeOccupant();
  void OnOccupantCollected(ItemModel) { ServeOccupant(); }

  platform::Ref<LootDropReceiver> _receiver;
  platform::Ref<LootDropper> _occupant;
  platform::Ref<LootCollector> _occupantCollector;  // listened to while the occupant stays
};

}  // namespace loot
