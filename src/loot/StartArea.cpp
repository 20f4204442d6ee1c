/*
 * Unlocks the pallets under one holder for development, from a routine that Start launches when
 * the flag is set.
 */
#include "loot/StartArea.h"

#include "loot/Pallet.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/routines/Waits.h"
#include "platform/scene/GameObject.h"

namespace loot {

void StartArea::Start() {
  if (isAllPalletsUnlockedOnInit) StartRoutine(UnlockAll());
}

platform::Routine StartArea::UnlockAll() {
  for (int i = 0; i < 3; ++i) co_await platform::EndOfFrame{};
  // Read after the waits, since the holder may have gone during those frames.
  platform::Transform* holder = palletsHolderTrans.Get();
  if (!holder) co_return;
  // A local copy, so the loop does not depend on the holder's live child list.
  const std::vector<platform::Transform*> pallets = holder->children();
  for (platform::Transform* child : pallets) {
    platform::Log::Debug("cheat pallets activated");
    if (Pallet* pallet = child->gameObject()->GetComponent<Pallet>()) pallet->Unlock();
  }
}

}  // namespace loot
