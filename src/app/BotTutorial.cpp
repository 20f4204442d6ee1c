/*
 * Sends the bot to the pallet that a started tutorial is waiting on while its gate is locked.
 * WaitingTutorialPallet searches the scene anew on each call, so no pallet is remembered between
 * calls; TutorialGoal turns the result into a collect goal, and TutorialWaitsAt compares a place
 * with it.
 */
#include "app/BotPlanner.h"
#include "loot/Pallet.h"
#include "platform/physics/Collider.h"
#include "world/tutorial/CollectingTutorial.h"

namespace app {

namespace {

// The pallet a running tutorial waits on while its gate is shut, or null.
platform::GameObject* WaitingTutorialPallet(platform::Engine& engine) {
  for (world::CollectingTutorial* tutorial : Found<world::CollectingTutorial>(engine)) {
    const world::Tutorial* core = tutorial->Core();
    const meta::MonoUnlock* gate = tutorial->Locker();
    const loot::ItemSpawnInstructor* instructor = tutorial->SpawnInstructor();
    if (!core || !core->IsStarted || !gate || !gate->IsLocked() || !instructor) continue;
    // The first tutorial that passes every test and spawns onto a pallet wins.
    if (instructor->GetComponent<loot::Pallet>()) return instructor->gameObject();
  }
  return nullptr;
}

// The middle of the pallet's collect volume.
platform::Vec3 CollectSpot(const platform::GameObject& pallet) {
  platform::ScratchVector<platform::Collider*> volumes;
  pallet.GetComponents(*volumes);
  for (const platform::Collider* volume : *volumes)
    if (volume->isTrigger && volume->enabled()) return volume->bounds().center;
  // Without an enabled trigger volume, the pallet's own position has to do.
  return pallet.transform()->position();
}

}  // namespace

BotGoal BotPlanner::TutorialGoal() const {
  if (HandsFull()) return {};
  platform::GameObject* pallet = WaitingTutorialPallet(_engine);
  if (!pallet) return {};
  BotGoal goal;
  goal.kind = BotGoal::Kind::Collect;
  goal.at = CollectSpot(*pallet);
  goal.arrival = 0.5f;
  goal.place = platform::Ref<platform::GameObject>(pallet);
  goal.what = "collect for the tutorial";
  return goal;
}

bool BotPlanner::TutorialWaitsAt(const platform::GameObject* place) const {
  // The null test matters: with no pallet waiting, a null place would otherwise compare equal.
  return place && place == WaitingTutorialPallet(_engine);
}

}  // namespace app
