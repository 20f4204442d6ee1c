#pragma once
#include "loot/LootDropReceiver.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// The volume in front of a receiver: a dropper that enters starts the receiver's asks (unless
// blocked), leaving cancels them. It also tells the character which drop area it is in.
class LootDropTrigger : public platform::Behaviour {
  PT_REFLECT(loot, LootDropTrigger)

 public:
  static constexpr std::string_view kPlayerTag = "Player";

  bool isBlocked = false;

  // Starts the receiver's asks for the dropper registered under `go`, if there is one.
  void TrySendRequestAvoidTrigger(platform::GameObject* go);
  void SetIsBlocked(bool value) { isBlocked = value; }
  LootDropReceiver* Receiver() const { return _receiver.Get(); }
  void SetReceiver(LootDropReceiver* receiver) { _receiver = platform::Ref<LootDropReceiver>(receiver); }

  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<LootDropReceiver> _receiver;
};

}  // namespace loot
