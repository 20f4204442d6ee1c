/*
 * Turns on the dropped item's physics, if it has any, and leaves the callback uncalled.
 */
#include "loot/LootLossPresenter.h"

#include "loot/Loot.h"
#include "platform/data/TypeRegistry.h"

namespace loot {

void LootLossPresenter::OnDrop(Loot* item, std::function<void(IDroppable*)>) {
  if (!item) return;
  if (EntityPhysics* physics = item->Physics.Get()) physics->Enable();
}

}  // namespace loot
