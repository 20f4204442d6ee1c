/*
 * Hides a district until it is opened and brings it back when it is. Awake stores the position,
 * then Start switches traffic off and SetupStage either unlocks the stage at once or moves it to
 * its hidden height. UnlockStage reverses this one time: it restores position and traffic, binds
 * the HUD's progress display and switches off the entrances that lead here.
 * UnlockNextStageTriggers works one stage ahead, on the entrances of the next district.
 */
#include "world/stages/LevelStage.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/npc/NpcUnit.h"
#include "world/npc/ReceiveQuestQueries.h"
#include "world/npc/ReceiveQuests.h"
#include "world/progress/LevelStepProgressPresenter.h"
#include "world/stages/SaveManager.h"
#include "world/stages/StageUnlockTrigger.h"
#include "world/stages/World.h"

namespace world {

// This has to be read before SetupStage moves the stage away, since UnlockStage puts the stage
// back exactly here.
void LevelStage::Awake() { initStagePosition = transform()->position(); }

void LevelStage::Start() {
  // Traffic goes off before SetupStage, because that may unlock the stage straight away and turn
  // it on again; the other order would leave an open district without traffic.
  for (const auto& traffic : trafficTransforms)
    if (platform::GameObject* go = traffic.Get()) go->SetActive(false);
  SetupStage();
}

void LevelStage::SetupStage() {
  // Done ahead of the branch below, so the townspeople of a hidden stage are tied to it as well.
  for (const auto& unit : receiversUnits)
    if (NpcUnit* u = unit.Get()) u->SetCurrentLevelStage(this);
  if (isUnlockedOnStart) {
    SetupProgressBar();
    UnlockStage();
    return;
  }
  const platform::Vec3 at = transform()->position();
  // Only the height changes; x and z stay, so the stage waits directly above or below its place.
  const platform::Vec3 hidden(at.x, yValueWhenHidden, at.z);
  if (ProcPosChanger* changer = procPosChanger.Get())
    changer->ReplaceSmoothlyTo(hidden, nullptr, hideDuration, false);
  else
    transform()->SetPosition(hidden);
}

void LevelStage::SetupProgressBar() {
  if (LevelStepProgressPresenter* presenter = LevelStepProgressPresenter::Instance()) presenter->Init(this);
}

float LevelStage::GetProgressCoef() const {
  return static_cast<float>(droppedBoxCount) / static_cast<float>(boxCountToUnlockNextStage);
}

void LevelStage::UnlockStage() {
  if (isUnlocked) return;
  platform::Log::Debug("stage id : " + std::to_string(Id) + " unlocked");
  for (const auto& traffic : trafficTransforms)
    if (platform::GameObject* go = traffic.Get()) go->SetActive(true);
  const SaveManager* saves = SaveManager::Instance();
  // A stage the save lists as completed gives its active townspeople requests right away. Those
  // who already have one keep it, and without a world or a pool nobody receives any.
  if (saves && saves->IsStageCompleted(Id)) {
    World* world = World::Instance();
    ReceiveQuests* pool = world ? world->receiveQuests.Get() : nullptr;
    for (NpcUnit* unit : GetActiveNpcUnits()) {
      if (pool) pool->AddRandomReceiveQuestToNpcUnit(unit);
    }
  }
  SetupProgressBar();
  DisableConnectedUnlockTriggers();
  transform()->SetPosition(initStagePosition);
  isUnlocked = true;
  _isOpening = false;
}

void LevelStage::UnlockNextStageTriggers() {
  LevelStage* next = nextLevelStage.Get();
  if (!next) return;
  // The triggers are taken from the next stage's list, since a stage holds the entrances that open
  // itself, not those leading onwards.
  for (const auto& trigger : next->connectedUnlockTriggers)
    if (StageUnlockTrigger* t = trigger.Get()) t->SetEntranceAvailable(true);
}

std::vector<NpcUnit*> LevelStage::GetActiveNpcUnits() const {
  std::vector<NpcUnit*> units;
  AddActiveNpcUnits(units);
  return units;
}

void LevelStage::AddActiveNpcUnits(std::vector<NpcUnit*>& out) const {
  // Repeats are looked for only among the units this call adds: if the list arrives with four
  // entries, the search begins at the fifth, so units from earlier stages are neither compared nor
  // changed. An offset is kept instead of an iterator because push_back can reallocate the vector.
  const auto first = static_cast<std::ptrdiff_t>(out.size());
  for (const auto& unit : receiversUnits) {
    NpcUnit* u = unit.Get();
    if (!u || !u->gameObject()->activeInHierarchy()) continue;
    if (std::find(out.begin() + first, out.end(), u) == out.end()) out.push_back(u);
  }
}

void LevelStage::DisableConnectedUnlockTriggers() {
  // The whole trigger object is switched off, whereas UnlockNextStageTriggers only changes whether
  // an entrance is available.
  for (const auto& trigger : connectedUnlockTriggers)
    if (StageUnlockTrigger* t = trigger.Get()) t->gameObject()->SetActive(false);
}

void LevelStage::UpdateUnits() {
  // The list is rebuilt from the children, so units assigned from elsewhere drop out. The stage
  // link itself is set in SetupStage, not here.
  receiversUnits.clear();
  for (NpcUnit* unit : gameObject()->GetComponentsInChildren<NpcUnit>(true)) receiversUnits.emplace_back(unit);
}

void LevelStage::Fields(platform::FieldVisitor& v) {
  v.Field("Id", Id);
  v.Field("receiversUnits", receiversUnits);
  v.Field("procPosChanger", procPosChanger);
  v.Field("receiveQuestQueries", receiveQuestQueries);
  v.Field("connectedUnlockTriggers", connectedUnlockTriggers);
  v.Field("trafficTransforms", trafficTransforms);
  v.Field("yValueWhenHidden", yValueWhenHidden);
  v.FieldNotNegative("hideDuration", hideDuration);
  v.Field("initStagePosition", initStagePosition);
  v.Field("isUnlockNextLevelByBoxCountReach", isUnlockNextLevelByBoxCountReach);
  v.Field("nextLevelStage", nextLevelStage);
  v.FieldNotNegative("boxCountToUnlockNextStage", boxCountToUnlockNextStage);
  v.Field("droppedBoxCount", droppedBoxCount);
  v.Field("isUnlockedOnStart", isUnlockedOnStart);
  v.Field("isUnlocked", isUnlocked);
}

}  // namespace world
