/*
 * Turns collider contacts into item events: both handlers look up the Loot registered for the
 * collider and fire their event with it, ignoring colliders that have none.
 */
#include "loot/LootTrigger.h"

#include "foundation/storage/ComponentStorage.h"
#include "loot/Loot.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace loot {

void LootTrigger::OnTriggerEnter(platform::Collider* other) {
  if (Loot* loot = foundation::ComponentStorage::GetElement<Loot>(other)) ItemEntered.Invoke(loot);
}

void LootTrigger::OnTriggerExit(platform::Collider* other) {
  if (Loot* loot = foundation::ComponentStorage::GetElement<Loot>(other)) ItemExited.Invoke(loot);
}

}  // namespace loot
