/*
 * Turns a payout into spawned pickups, asking the spawn control for one at a time until the count
 * is reached or a spawn fails. Without a spawner nothing is paid.
 */
#include "loot/currency/CurrencyPayout.h"

#include "loot/currency/CollectableCurrency.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"

namespace loot {

void CurrencyPayout::PayValue(int count, int value) {
  spawning::SpawnControl* spawner = _spawner.Get();
  if (!spawner) return;
  const platform::GameObject* prefab = platform::Resources::LoadTemplate(_reward);
  for (int i = 0; i < count; ++i) {
    platform::GameObject* copy = nullptr;
    // A failed spawn ends the payout: PayValue(5, 10) whose third spawn fails leaves two pickups,
    // worth 20 together.
    if (!spawner->TrySpawn(prefab, copy)) break;
    // The value goes on the copy: the template is shared by every payer that uses it.
    if (auto* pickup = copy->GetComponent<CollectableCurrency>()) pickup->SetCost(value);
  }
}

void CurrencyPayout::PayFromTemplates(int count) {
  spawning::SpawnControl* spawner = _spawner.Get();
  if (!spawner) return;
  for (int i = 0; i < count; ++i)
    if (!spawner->TrySpawnFromContainer()) break;
}

void CurrencyPayout::Fields(platform::FieldVisitor& v) {
  v.Field("_reward", _reward);
  v.Field("_spawner", _spawner);
}

}  // namespace loot
