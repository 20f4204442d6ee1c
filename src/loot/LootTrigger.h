#pragma once
#include "platform/scene/Behaviour.h"
#include "utilities/Event.h"

namespace loot {

class Loot;

// A trigger volume that reports items (objects with a registered Loot) entering and leaving it.
class LootTrigger : public platform::Behaviour {
  PT_REFLECT(loot, LootTrigger)

 public:
  utilities::Event<Loot*> ItemEntered;
  utilities::Event<Loot*> ItemExited;

  void OnTriggerEnter(platform::Collider* other) override;
  void OnTriggerExit(platform::Collider* other) override;
};

}  // namespace loot
