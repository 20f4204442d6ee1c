/*
 * Moves a house between a sunken, locked state and its open place, with the residents switched to
 * match. Unlock clears isLocked at once, while the callbacks wait in _onRisen until the mover
 * reports arrival; OnRisen then runs them. Both places derive from initPosition, unless the caller
 * names another target.
 */
#include "world/houses/House.h"

#include <utility>

#include "loot/LootSaller.h"
#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "world/npc/NpcUnit.h"
#include "world/stages/SaveManager.h"

namespace world {

void House::Start() {
  RecordInitPosition();
  if (isLocked) Lock();
}

void House::RecordInitPosition() {
  // Lock and Unlock may come before Start, so whichever runs first records the place. Recording
  // again after a Lock would take the sunken place for the open one; with it fixed, an initial y
  // of 0 gives -15 on every Lock, never -30.
  if (_initRecorded) return;
  _initRecorded = true;
  initPosition = transform()->position();
}

void House::Lock() {
  RecordInitPosition();
  if (ProcPosChanger* mover = procPosChanger.Get()) mover->Stop();
  _rising = false;
  // Callbacks of an interrupted rise are dropped without being run.
  _onRisen.clear();
  transform()->SetPosition(initPosition + platform::Vec3(0.f, yValueWhenLocked, 0.f));
  for (NpcUnit* resident : FillLockedNpcUnitsInside()) resident->gameObject()->SetActive(false);
  isLocked = true;
}

void House::Unlock(std::function<void()> onComplete, platform::Vec3 customAppearPos, bool isIgnoreAnimation) {
  RecordInitPosition();
  if (!isLocked) {
    if (_rising && !isIgnoreAnimation) {
      if (onComplete) _onRisen.push_back(std::move(onComplete));
      return;
    }
    if (_rising) {
      // Asked to be in place now: the rise ends where it is.
      if (ProcPosChanger* mover = procPosChanger.Get()) mover->Stop();
      // Runs the callbacks already waiting, so the new one comes after them.
      OnRisen();
    }
    if (onComplete) platform::Guarded("house open", onComplete);
    return;
  }
  isLocked = false;
  const std::vector<NpcUnit*> residents = FillLockedNpcUnitsInside();
  for (NpcUnit* resident : residents) resident->gameObject()->SetActive(true);
  PayResidentsOnce(residents);

  if (onComplete) _onRisen.push_back(std::move(onComplete));
  // The zero vector means "not given", so it cannot name the world origin as a target.
  const platform::Vec3 target = customAppearPos == platform::Vec3(0.f) ? initPosition : customAppearPos;
  ProcPosChanger* mover = procPosChanger.Get();
  if (isIgnoreAnimation || !mover) {
    if (mover) mover->Stop();
    // With the animation ignored the house is not moved at all; placing it is left to the caller's
    // onComplete.
    if (!isIgnoreAnimation) transform()->SetPosition(target);
    OnRisen();
    return;
  }
  _rising = true;
  const platform::Ref<House> self(this);
  mover->ReplaceSmoothlyTo(
      target,
      [self] {
        if (House* house = self.Get()) house->OnRisen();
      },
      0.f, true);
}

void House::OnRisen() {
  _rising = false;
  // The list is moved out first because a callback may call Lock or Unlock, which change _onRisen.
  // A callback may also destroy the house, hence the test before each one.
  std::vector<std::function<void()>> callbacks = std::move(_onRisen);
  _onRisen.clear();
  const platform::Ref<House> self(this);
  for (const auto& callback : callbacks) {
    if (!self) return;
    platform::Guarded("house risen", callback);
  }
}

// A house opened again in a later run (built, restored, or opened by the stage's progress)
// has paid its welcome already.
void House::PayResidentsOnce(const std::vector<NpcUnit*>& residents) {
  SaveManager* saves = SaveManager::Instance();
  if (saves && (saves->GetIsHouseUnlocked(gameObject()) || saves->GetIsHouseResidentsPaid(gameObject()))) return;
  for (NpcUnit* resident : residents)
    if (loot::LootSaller* saller = resident->lootSaller.Get()) saller->SaleByPrice(spawnDollarsCount, moneyCount);
  if (saves) saves->SaveHouseResidentsPaid(gameObject());
}

std::vector<NpcUnit*> House::FillLockedNpcUnitsInside() {
  // Unlock relies on this search also finding the residents that Lock switched off.
  std::vector<NpcUnit*> residents = gameObject()->GetComponentsInChildren<NpcUnit>(true);
  lockedNpcUnitsInside.clear();
  for (NpcUnit* resident : residents) lockedNpcUnitsInside.emplace_back(resident);
  return residents;
}

void House::Fields(platform::FieldVisitor& v) {
  v.Field("procPosChanger", procPosChanger);
  v.Field("houseModelTrans", houseModelTrans);
  v.Field("isLocked", isLocked);
  v.Field("yValueWhenLocked", yValueWhenLocked);
  v.Field("initPosition", initPosition);
  v.Field("spawnDollarsCount", spawnDollarsCount);
  v.Field("moneyCount", moneyCount);
  v.Field("lockedNpcUnitsInside", lockedNpcUnitsInside);
}

}  // namespace world
