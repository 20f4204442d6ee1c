#pragma once
#include "loot/ICollector.h"
#include "platform/scene/Behaviour.h"

namespace loot {

// Sits on the character with a trigger volume: every takeable currency pickup that enters it is
// taken, and sold when its take completes (after its flight to the counter).
class CurrencyCollector : public platform::Behaviour, public ICollector {
  PT_REFLECT(loot, CurrencyCollector)

 public:
  void OnTriggerEnter(platform::Collider* other) override;
};

}  // namespace loot
