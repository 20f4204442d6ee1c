/*
 * Tests one step of a district and carries out its effects. CheckQuestsProgress works out a score
 * afresh on each call and sets isCompleted when the target is reached; it does not clear the flag,
 * so an earlier Complete() stands whatever the score. LaunchAllUnlockActions neither reads nor
 * changes that flag, so firing once is up to the caller.
 */
#include "world/stages/StageProgressAction.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "world/houses/House.h"
#include "world/npc/NpcUnit.h"
#include "world/npc/ReceiveQuests.h"
#include "world/stages/World.h"

namespace world {

void UnlockHouseAction::Unlock() {
  if (House* house = houseToUnlock.Get()) house->Unlock(nullptr, platform::Vec3(0.f), false);
}

void UnlockHouseAction::Fields(platform::FieldVisitor& v) {
  v.Field("header", header);
  v.Field("houseToUnlock", houseToUnlock);
}

void UnlockPalletAction::Unlock() {
  if (loot::Pallet* pallet = palletToUnlock.Get()) pallet->Unlock();
}

void StageProgressAction::CheckQuestsProgress() {
  int score = 0;
  for (const platform::Ref<NpcUnit>& ref : checkUnits) {
    const NpcUnit* unit = ref.Get();
    // A null or inactive unit scores nothing but still counts in the target, so the step waits for
    // it.
    if (unit && unit->gameObject()->activeInHierarchy() && unit->GetFulfilledRequestsCount() > 0) ++score;
  }
  for (const platform::Ref<House>& ref : checkHouses) {
    const House* house = ref.Get();
    if (!house || !house->gameObject()->activeInHierarchy() || house->isLocked) continue;
    if (isCompleteOnAnyHouse) {
      // One open house earns the points of the whole list. With 3 houses and 2 units the target is
      // 5: the house gives 3, and both units must still have fulfilled a request. Leaving the loop
      // here keeps a second open house from standing in for the units.
      score += static_cast<int>(checkHouses.size());
      break;
    }
    ++score;
  }
  // With both lists empty this is 0 >= 0, so a step without conditions completes on its first
  // check.
  if (score >= GetQuestsCountToComplete()) isCompleted = true;
}

int StageProgressAction::GetDroppedBoxCount() const {
  int count = 0;
  for (const platform::Ref<NpcUnit>& ref : checkUnits) {
    NpcUnit* unit = ref.Get();
    const Quests::ReceiveQuest* quest = unit ? unit->GetCurrentReceiveQuest() : nullptr;
    if (quest && quest->isCompleted) count += quest->completedRequests;
  }
  return count;
}

void StageProgressAction::LaunchAllUnlockActions() {
  platform::Log::Debug("Unlock actions lauched");
  for (UnlockHouseAction& action : housesUnlocks) action.Unlock();
  for (UnlockPalletAction& action : palletsUnlocks) action.Unlock();
  // The pool is needed only for the request templates, so houses and pallets have been opened even
  // when there is none.
  World* world = World::Instance();
  ReceiveQuests* pool = world ? world->receiveQuests.Get() : nullptr;
  if (!pool) {
    if (!receiveQuests.empty()) platform::Log::Warning(header + ": no request pool in the world");
    return;
  }
  for (const Quests::ReceiveQuest& quest : receiveQuests) pool->AddAvailableReceiveQuest(quest);
}

void StageProgressAction::Fields(platform::FieldVisitor& v) {
  v.Field("header", header);
  v.Field("checkHouses", checkHouses);
  v.Field("isCompleteOnAnyHouse", isCompleteOnAnyHouse);
  v.Field("checkUnits", checkUnits);
  v.Field("housesUnlocks", housesUnlocks);
  v.Field("palletsUnlocks", palletsUnlocks);
  v.Field("receiveQuests", receiveQuests);
  v.Field("isAutocomplete", isAutocomplete);
  v.Field("isCompleted", isCompleted);
}

}  // namespace world
