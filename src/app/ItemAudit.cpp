/*
 * Counts the scene's items as stored or loose and describes the first one found held twice. Check
 * first maps each held item to a storage, then looks up every item of the scene in that map.
 */
#include "app/ItemAudit.h"

#include <unordered_map>
#include <vector>

#include "loot/Loot.h"
#include "loot/LootStorage.h"
#include "platform/scene/Engine.h"

namespace app {

ItemAudit ItemAudit::Check(platform::Engine& engine) {
  ItemAudit audit;
  std::unordered_map<const loot::Loot*, const loot::LootStorage*> holder;
  for (const loot::LootStorage* storage : engine.FindObjectsOfType<loot::LootStorage>(true)) {
    for (const platform::Ref<loot::Loot>& ref : storage->Collection.Items()) {
      const loot::Loot* item = ref.Get();
      if (!item) continue;  // destroyed: it keeps its place until the storage removes it
      auto [it, added] = holder.emplace(item, storage);
      // emplace keeps the existing entry, so a failed insert means a second holding, and `it`
      // still points to the first storage. Later faults do not replace the first message.
      if (!added && audit.problem.empty()) {
        audit.problem = "item " + item->gameObject()->Path() + " is held by " + it->second->gameObject()->Path() +
                        " and by " + storage->gameObject()->Path();
      }
    }
  }
  for (const loot::Loot* item : engine.FindObjectsOfType<loot::Loot>(true))
    (holder.count(item) ? audit.stored : audit.loose) += 1;
  return audit;
}

std::string ItemAudit::Summary() const {
  return "items: " + std::to_string(stored) + " in storages, " + std::to_string(loose) + " loose" +
         (problem.empty() ? std::string() : "; " + problem);
}

}  // namespace app
