#pragma once
#include <string>

#include "loot/ILootPayout.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "spawning/SpawnControl.h"

namespace loot {

// Pays a sale point's money as currency pickups spawned through its spawn control (placed by
// the control's spawn point provider). Valued pickups are copies of _reward (a template path)
// with their Cost set; the others are drawn from the spawner's own templates at their own Cost.
class CurrencyPayout : public platform::Behaviour, public ILootPayout {
  PT_REFLECT(loot, CurrencyPayout)

 public:
  void PayValue(int count, int value) override;
  void PayFromTemplates(int count) override;

  void SetReward(std::string path) { _reward = std::move(path); }
  void SetSpawner(spawning::SpawnControl* spawner) { _spawner = platform::Ref<spawning::SpawnControl>(spawner); }
  void Fields(platform::FieldVisitor& v) override;

 private:
  std::string _reward;
  platform::Ref<spawning::SpawnControl> _spawner;
};

}  // namespace loot
