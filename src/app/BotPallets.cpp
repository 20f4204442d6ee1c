#include <algorithm>
#include <cstdio>

#include "app/Bot.h"
#include "loot/Pallet.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "world/npc/ReceiveQuests.h"
#include "world/stages/World.h"

namespace app {

// The district's progress opens pallets and adds kinds of requests; the planner reads the scene
// and follows them, this only tells what has opened.
void Bot::ReportUnfolding() {
  const world::World* town = world::World::Instance();
  if (!town || !town->GetIsWorldReady()) return;
  const float now = platform::Time::time();
  static std::vector<loot::Pallet*> pallets;  // kept: the bot asks every frame
  platform::Engine::Current().FindObjectsOfType<loot::Pallet>(pallets);
  for (loot::Pallet* pallet : pallets) {
    const std::string& name = pallet->gameObject()->name;
    if (pallet->IsLocked() || std::find(_openPallets.begin(), _openPallets.end(), name) != _openPallets.end()) continue;
    _openPallets.push_back(name);
    std::printf("bot: pallet %s open at %.0f s\n", name.c_str(), now);
  }
  const world::ReceiveQuests* pool = town->receiveQuests.Get();
  if (!pool) return;
  for (const auto& quest : pool->availableReceiveQuests) {
    const loot::Loot* item = quest.RequestedItem();
    const std::string& id = item ? item->GetIdFromConfig() : quest.requestedItem;
    if (std::find(_askedKinds.begin(), _askedKinds.end(), id) != _askedKinds.end()) continue;
    _askedKinds.push_back(id);
    std::printf("bot: townspeople ask for %s at %.0f s\n", id.c_str(), now);
  }
}

}  // namespace app
