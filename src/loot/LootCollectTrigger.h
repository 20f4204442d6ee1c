#pragma once
#include "loot/LootSender.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// The volume around a pile: a collector that enters with room starts the sender, leaving stops
// it. It also tells the character which collect area it stands in (the last one entered).
class LootCollectTrigger : public platform::Behaviour {
  PT_REFLECT(loot, LootCollectTrigger)

 public:
  static constexpr std::string_view kPlayerTag = "Player";

  LootSender* Sender() const { return _sender.Get(); }
  void SetSender(LootSender* sender) { _sender = platform::Ref<LootSender>(sender); }

  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
  void Fields(platform::FieldVisitor& v) override { v.Field("_sender", _sender); }

 private:
  platform::Ref<LootSender> _sender;
};

}  // namespace loot
