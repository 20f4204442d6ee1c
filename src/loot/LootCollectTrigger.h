#pragma once
#include "loot/LootSender.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

class LootCollector;

// The volume around a pile: a collector that enters with room starts the sender, leaving stops
// it. It also tells the character which collect area it stands in (the last one entered).
//
// A collector that stays inside is served again when its stack gets room (an item leaves it),
// without stepping out and back in: the sender starts again unless it is still sending. Items
// that appear on the pile reach a collector inside through the sender's running ticks. An empty
// volume costs nothing.
class LootCollectTrigger : public platform::Behaviour {
  PT_REFLECT(loot, LootCollectTrigger)

 public:
  static constexpr std::string_view kPlayerTag = "Player";

  LootSender* Sender() const { return _sender.Get(); }
  void SetSender(LootSender* sender) { _sender = platform::Ref<LootSender>(sender); }
  // The collector inside the volume (the last one that entered and has not left), or null.
  LootCollector* Occupant() const { return _occupant.Get(); }

  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
  // A volume switched off hears no exit: it forgets its occupant now.
  void OnDisable() override { ForgetOccupant(); }
  void OnDestroy() override { ForgetOccupant(); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_sender", _sender); }

 private:
  void Occupy(LootCollector* collector);
  void ForgetOccupant();
  void OnOccupantItemRemoved(platform::Ref<Loot>);

  platform::Ref<LootSender> _sender;
  platform::Ref<LootCollector> _occupant;
  platform::Ref<LootStorage> _occupantStack;  // listened to while the occupant stays
};

}  // namespace loot
