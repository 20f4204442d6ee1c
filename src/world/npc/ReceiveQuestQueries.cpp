/*
 * Hands copies of randomly picked request templates to the active townspeople of one stage.
 * UpdateAutoDistribution adds one frame's time per call, so it has to be called once a frame for
 * the interval to hold. On expiry the unit list is refreshed and its units get new requests.
 * activeNpcUnits is a snapshot: the completion check and the distribution see the units that were
 * active at the last refresh.
 */
#include "world/npc/ReceiveQuestQueries.h"

#include <string>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "world/npc/NpcUnit.h"
#include "world/stages/LevelStage.h"

namespace world {

void ReceiveQuestQueries::RefreshActiveUnits() {
  activeNpcUnits.clear();
  if (const LevelStage* stage = anchoredStage.Get())
    for (NpcUnit* unit : stage->GetActiveNpcUnits()) activeNpcUnits.emplace_back(unit);
}

void ReceiveQuestQueries::Start() {
  RefreshActiveUnits();
  curQuestsDistributeTime = autoQuestsDistributeTime;
  autoQuestsDistributionTimer = utilities::Timer(autoQuestsDistributeTime);
}

void ReceiveQuestQueries::UpdateAutoDistribution() {
  if (!isNeedAutoDistrubuteQuestsForUnits) return;
  // An unfinished request reloads the timer in each frame, so the interval starts only when the
  // last of the known units' requests is finished.
  if (GetIsAllActiveQuestsForUnitsComplete())
    StartAutoDistributeQuestsForUnits(platform::Time::deltaTime());
  else
    autoQuestsDistributionTimer.Reload();
}

void ReceiveQuestQueries::StartAutoDistributeQuestsForUnits(float dt) {
  autoQuestsDistributionTimer.Update(dt);
  if (!autoQuestsDistributionTimer.IsFinish()) return;
  RefreshActiveUnits();
  // The count is taken after the refresh and equals the list's size, so this path never asks for
  // more requests than there are units.
  DistributeQuestsToUnitsInCount(static_cast<int>(activeNpcUnits.size()));
  autoQuestsDistributionTimer.Reload();
}

void ReceiveQuestQueries::DistributeQuestsToUnitsInCount(int questsCount) {
  if (receiveQuestsForUnits.empty()) {
    platform::Log::Warning(DescribeForLog() + ": no request templates to hand out");
    return;
  }
  for (int i = 0; i < questsCount; ++i) {
    // Running out of units ends the distribution; those already served keep their new requests.
    if (i >= static_cast<int>(activeNpcUnits.size())) {
      platform::Log::Debug("not enough units to receive quests in " + std::to_string(questsCount) + " count");
      return;
    }
    // The upper end is left out, so pick is a valid index, and the check for an empty list above
    // guarantees that there is one. Draws are independent: two units may get the same template.
    const int pick = platform::Random::Range(0, static_cast<int>(receiveQuestsForUnits.size()));
    Quests::ReceiveQuest copy = receiveQuestsForUnits[static_cast<std::size_t>(pick)].Clone();
    NpcUnit* unit = activeNpcUnits[static_cast<std::size_t>(i)].Get();
    if (!unit) continue;
    // Cleared first because AddReceiveQuest ignores a unit that still has a request. This also
    // takes the old request's items off the HUD's list.
    unit->ClearReceiveQuests();
    activeReceiveQuestsForUnits = {copy};
    unit->AddReceiveQuest(std::move(copy));
  }
}

void ReceiveQuestQueries::IncreaseAutoDistributeTimeValue() {
  // The growth adds up on top of the value set in Start: from 10 with an increment of 2, three
  // calls give 12, 14 and 16.
  curQuestsDistributeTime += autoQuestsDistributeTimeStageGrowIncVal;
  autoQuestsDistributionTimer.ChangeInitTime(curQuestsDistributeTime);
}

bool ReceiveQuestQueries::GetIsAllActiveQuestsForUnitsComplete() const {
  for (const auto& ref : activeNpcUnits) {
    NpcUnit* unit = ref.Get();
    if (!unit) continue;
    if (const Quests::ReceiveQuest* quest = unit->GetCurrentReceiveQuest(); quest && !quest->isCompleted) return false;
  }
  // Also the answer for an empty list or one with only empty references: the timer then keeps
  // running, and its expiry looks for units again.
  return true;
}

void ReceiveQuestQueries::Fields(platform::FieldVisitor& v) {
  v.Field("anchoredStage", anchoredStage);
  v.Field("receiveQuestsForUnits", receiveQuestsForUnits);
  v.Field("activeReceiveQuestsForUnits", activeReceiveQuestsForUnits);
  v.Field("isNeedAutoDistrubuteQuestsForUnits", isNeedAutoDistrubuteQuestsForUnits);
  v.Field("autoQuestsDistributionTimer", autoQuestsDistributionTimer);
  v.FieldNotNegative("autoQuestsDistributeTime", autoQuestsDistributeTime);
  v.Field("autoQuestsDistributeTimeStageGrowIncVal", autoQuestsDistributeTimeStageGrowIncVal);
  v.Field("curQuestsDistributeTime", curQuestsDistributeTime);
  v.Field("activeNpcUnits", activeNpcUnits);
}

}  // namespace world
