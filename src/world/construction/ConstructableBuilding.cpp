/*
 * Runs a construction or demolition site. Start sets the elements to their first state, replays
 * what an earlier run had done, then gives the loot storage the number of elements left; after
 * that each arriving item comes in through ReceiveConstructionElement. The replay uses that same
 * method, so visuals, saving and completion follow one path. The SaveManager is optional: without
 * one nothing is restored or stored.
 */
#include "world/construction/ConstructableBuilding.h"

#include <algorithm>

#include "audio/SoundPlayer.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "world/construction/ConstructableBuildingCounters.h"
#include "world/stages/SaveManager.h"

namespace world {

void ConstructableBuilding::Start() {
  if (!stepsElementsHolderTrans)
    platform::Log::Warning(DescribeForLog() + ": stepsElementsHolderTrans is not set; the site builds nothing");
  constructionBuilder = ConstructionBuilder(stepsElementsHolderTrans.Get());
  constructionBuilder.SetFullConstructionVisualTransform(fullConstructionVisualTrans.Get());
  const int elements = constructionBuilder.GetConstruction().GetElementsCount();
  // A demolition site needs this flag, since with its elements cleared its work would already
  // count as done.
  if (isFullOnStart)
    constructionBuilder.FillAllElements();
  else
    constructionBuilder.ClearAllElements();

  const SaveManager* saves = SaveManager::Instance();
  int replayed = 0;
  if (House* house = fullConstructionHouse.Get()) {
    constructionBuilder.SetFullConstructionHouse(house);
    // Built in an earlier run: rebuilt element by element, the house rising again.
    if (saves && saves->GetIsHouseUnlocked(house->gameObject())) {
      for (int i = 0; i < elements; ++i) ReceiveConstructionElement();
      replayed = elements;
    }
  }

  if (ConstructableBuilding* next = constructableBuildingForReplace.Get()) {
    const House* nextHouse = next->fullConstructionHouse.Get();
    if (!nextHouse) platform::Log::Warning("fullConstructionHouse missing in " + gameObject()->name);
    // The replacement's house was already unlocked, so this site is finished with: the replacement
    // takes its parent and the site goes away without restoring its own count.
    if (nextHouse && saves && saves->GetIsHouseUnlocked(nextHouse->gameObject())) {
      next->transform()->SetParent(transform()->parent(), true);
      platform::Engine::Current().Destroy(gameObject());
      return;
    }
    next->gameObject()->SetActive(false);
  }

  // Must follow the SetActive(false) above: replaying the last removal of a demolition activates
  // the replacement again, and the other order would hide it.
  if (replayed == 0) replayed = RestoreProgress();
  // That replay may also have destroyed this site, in which case there is nothing left to set up.
  if (isDestroying()) return;
  // With 8 elements and 3 replayed, the storage is set up for the remaining 5.
  if (loot::LootStorage* storage = _lootStorage.Get())
    storage->Init(loot::CollectionStorageParameters{std::max(elements - replayed, 0)});
  if (IsWorkDone()) StopTakingItems();
  // The replay turns effect objects on through PlayFx, so they are switched off after it; PlayFx
  // activates them again when an item arrives.
  for (PuffEffect* fx : {explosionFx.Get(), smokeFx.Get()})
    if (fx) fx->gameObject()->SetActive(false);
}

int ConstructableBuilding::RestoreProgress() {
  const SaveManager* saves = SaveManager::Instance();
  if (!saves) return 0;
  // Read once before the loop, because each replayed element saves the count again, from 1
  // upwards.
  const int saved =
      saves->GetBuiltElementsCount(gameObject(), constructionBuilder.GetConstruction().GetElementsCount());
  int replayed = 0;
  for (; replayed < saved && !isDestroying(); ++replayed) ReceiveConstructionElement();
  return replayed;
}

bool ConstructableBuilding::IsWorkDone() const {
  const Construction& construction = constructionBuilder.GetConstruction();
  return isDestroyOnReceive ? construction.GetIsEmpty() : construction.GetIsFullFilled();
}

void ConstructableBuilding::ReceiveConstructionElement() {
  if (!constructionBuilder.IsSetuped() || IsWorkDone()) return;
  const Construction& construction = constructionBuilder.GetConstruction();
  if (isDestroyOnReceive) {
    constructionBuilder.ClearElementsInCount(1);
    PlayFx(explosionFx.Get());
    // Saved before the site may be destroyed below, so the last removal is recorded too.
    SaveProgress();
    if (!construction.GetIsEmpty()) return;
    if (ConstructableBuilding* next = constructableBuildingForReplace.Get()) {
      next->gameObject()->SetActive(true);
      next->transform()->SetParent(transform()->parent(), true);
    }
    if (platform::Transform* zone = buildZoneTrans.Get()) zone->gameObject()->SetActive(false);
    audio::SoundPlayer::PlaySoundFx(kDestroyedSound);
    platform::Engine::Current().Destroy(gameObject());
    return;
  }
  constructionBuilder.FillNextElementsInCount(1);
  PlayFx(smokeFx.Get());
  SaveProgress();
  if (!construction.GetIsFullFilled()) return;
  platform::Log::Info("builded");
  if (platform::Transform* zone = buildZoneTrans.Get()) zone->gameObject()->SetActive(false);
  audio::SoundPlayer::PlaySoundFx(kConstructedSound);
  StopTakingItems();
}

void ConstructableBuilding::SaveProgress() const {
  SaveManager* saves = SaveManager::Instance();
  if (!saves) return;
  const Construction& construction = constructionBuilder.GetConstruction();
  // Both modes save a number that rises from 0, which is what RestoreProgress replays: a
  // demolition with 3 of 8 elements removed saves 3.
  const int done = isDestroyOnReceive ? construction.GetEmptyElementsCount() : construction.GetFilledElementsCount();
  saves->SaveBuiltElementsCount(gameObject(), done);
}

void ConstructableBuilding::StopTakingItems() {
  loot::LootDropTrigger* trigger = _lootDropTrigger.Get();
  if (!trigger) return;
  // Blocks the trigger and withdraws the requests already made; a trigger without a receiver is
  // just blocked.
  trigger->SetIsBlocked(true);
  if (loot::LootDropReceiver* receiver = trigger->Receiver()) receiver->CancelAllRequests();
}

void ConstructableBuilding::PlayFx(PuffEffect* fx) {
  if (!fx) return;
  fx->gameObject()->SetActive(true);
  fx->Play();
}

// constructionBuilder is left out because Start makes it anew from the elements holder.
void ConstructableBuilding::Fields(platform::FieldVisitor& v) {
  v.Field("isFullOnStart", isFullOnStart);
  v.Field("isDestroyOnReceive", isDestroyOnReceive);
  v.Field("fullConstructionVisualTrans", fullConstructionVisualTrans);
  v.Field("fullConstructionHouse", fullConstructionHouse);
  v.Field("constructableBuildingForReplace", constructableBuildingForReplace);
  v.Field("stepsElementsHolderTrans", stepsElementsHolderTrans);
  v.Field("buildZoneTrans", buildZoneTrans);
  v.Field("explosionFx", explosionFx);
  v.Field("smokeFx", smokeFx);
  v.Field("constructableBuildingCounters", constructableBuildingCounters);
  v.Field("_lootStorage", _lootStorage);
  v.Field("_lootDropTrigger", _lootDropTrigger);
}

}  // namespace world
