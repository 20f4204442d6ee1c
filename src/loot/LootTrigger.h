#pragma once
#include "loot/Event.h"
#include "platform/scene/Behaviour.h"

namespace loot {

class Loot;

// A trigger volume that reports items (objects with a registered Loot) entering and leaving it.
class LootTrigger : public platform::Behaviour {
  PT_REFLECT(loot, LootTrigger)

 public:
  Event<Loot*> ItemEntered;
  Event<Loot*> ItemExited;

  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
};

}  // namespace loot
