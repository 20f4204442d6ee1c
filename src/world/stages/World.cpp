/*
 * Decides when and in what order the stages open. Setup collects them from the holder, reopens the
 * saved ones and applies the saved box count. From then on AddCurrentBoxCount compares the count
 * with the threshold of lastOpenedStage and calls on that stage to unlock its next triggers.
 * UnlockExactlyStage saves the Id, marks the stage as opening and starts a rise in two moves;
 * OnStageSettled follows the second one, hands the threshold on and unlocks the stage.
 */
#include "world/stages/World.h"

#include <algorithm>
#include <string>

#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/routines/Waits.h"
#include "platform/scene/GameObject.h"
#include "world/npc/NpcUnit.h"
#include "world/npc/ReceiveQuests.h"
#include "world/stages/SaveManager.h"
#include "world/tutorial/Tutorial.h"

namespace world {

platform::Ref<World> World::_instance;

void World::Awake() { _instance = platform::Ref<World>(this); }

void World::Start() { StartRoutine(SetupAfterTwoFrames()); }

// Every stage has run its own first activation by then.
platform::Routine World::SetupAfterTwoFrames() {
  co_await platform::EndOfFrame{};
  co_await platform::EndOfFrame{};
  Setup();
}

void World::Setup() {
  // Both lists are also visited in Fields, so they are emptied first to keep loaded entries from
  // appearing twice.
  levelStages.clear();
  allStagesUnlockTriggers.clear();
  platform::Transform* holder = stagesHolderTrans.Get();
  if (!holder) {
    platform::Log::Error(DescribeForLog() + ": stagesHolderTrans is not set; the world does not start");
    return;
  }
  for (platform::Transform* child : holder->children()) {
    LevelStage* stage = child->gameObject()->GetComponent<LevelStage>();
    if (!stage) {
      platform::Log::Warning(DescribeForLog() + ": the holder's child '" + child->gameObject()->name +
                             "' has no LevelStage; skipped");
      continue;
    }
    levelStages.emplace_back(stage);
    for (const auto& trigger : stage->connectedUnlockTriggers) allStagesUnlockTriggers.push_back(trigger);
  }
  if (levelStages.empty()) {
    platform::Log::Error(DescribeForLog() + ": the stage holder '" + holder->gameObject()->name +
                         "' has no stages; the world does not start");
    return;
  }
  // Must come before the count is applied: it chooses lastOpenedStage, and without one
  // AddCurrentBoxCount returns before testing the threshold.
  RestoreCompletedStages();
  isWorldReady = true;
  const SaveManager* saves = SaveManager::Instance();
  // A saved count that already meets the threshold, say 12 against 10, calls
  // UnlockNextStageTriggers right here. Nothing is saved, as the number has just been read.
  AddCurrentBoxCount(saves ? saves->GetSavedBoxCount() : 0, false);
}

// Ids that match no stage are logged and ignored; without any valid Id the first stage's
// threshold is the one in force, as on a first run.
void World::RestoreCompletedStages() {
  const SaveManager* saves = SaveManager::Instance();
  if (!saves) platform::Log::Warning(DescribeForLog() + ": no SaveManager; progress is neither restored nor saved");
  const std::vector<int> completed = saves ? saves->LoadCompeletedStagesAsList() : std::vector<int>{};
  for (int id : completed) {
    const bool known = std::any_of(levelStages.begin(), levelStages.end(),
                                   [id](const platform::Ref<LevelStage>& s) { return s && s->Id == id; });
    if (!known) {
      std::string message(SaveManager::kCompletedStagesKey);
      message += ": no stage has the Id " + std::to_string(id) + "; ignored";
      platform::Log::Warning(message);
    }
  }
  bool restored = false;
  // Goes by holder order, not by the order in which the Ids were saved, so the restored stage
  // furthest down the list ends up as lastOpenedStage.
  for (const auto& ref : levelStages) {
    LevelStage* stage = ref.Get();
    if (!stage || std::find(completed.begin(), completed.end(), stage->Id) == completed.end()) continue;
    UnlockExactlyStage(stage, false);
    // Set without waiting for the rise to end, because Setup tests the box count against this
    // stage's threshold straight afterwards.
    SetLastOpenedStage(stage);
    restored = true;
  }
  if (!restored) SetLastOpenedStage(levelStages.front().Get());
}

LevelStage* World::FirstLockedStage() const {
  for (const auto& ref : levelStages) {
    LevelStage* stage = ref.Get();
    // A rising stage counts as taken, so a second request during the rise gets the stage after it.
    if (stage && !stage->isUnlocked && !stage->IsOpening()) return stage;
  }
  return nullptr;
}

void World::UnlockNextStage() {
  if (LevelStage* stage = FirstLockedStage()) UnlockExactlyStage(stage, false);
}

void World::UnlockExactlyStage(LevelStage* stage, bool clearBoxCount) {
  if (!stage) return;
  if (stage->isUnlocked || stage->IsOpening()) {
    platform::Log::Debug("whyyy");
    return;
  }
  platform::Log::Debug("unlock");
  SaveManager* saves = SaveManager::Instance();
  // Has to be asked before the Id is saved on the next line, after which the answer would be yes
  // for a new stage too. It keeps restored stages from raising their unlock event again.
  const bool openedBefore = saves && saves->IsStageCompleted(stage->Id);
  if (saves) saves->SaveCompletedStageId(stage->Id);
  // Saved in the same frame as the Id: a run killed during the rise restarts with the stage
  // open and the count at 0. Deliveries made during the rise count towards the new stage.
  if (clearBoxCount) {
    currentBoxCount = 0;
    if (saves) saves->SaveBoxCount(0);
  }
  // Set before the move starts, so that further calls for this stage are turned away while it
  // rises.
  stage->SetOpening(true);

  const platform::Ref<World> self(this);
  const platform::Ref<LevelStage> rising(stage);
  auto settled = [self, rising, clearBoxCount] {
    World* world = self.Get();
    if (LevelStage* s = rising.Get(); world && s) world->OnStageSettled(s, clearBoxCount);
  };
  if (ProcPosChanger* changer = stage->procPosChanger.Get()) {
    const platform::Ref<ProcPosChanger> mover(changer);
    const platform::Vec3 home = stage->initStagePosition;
    // The first move goes to the home position offset by kRiseHeight in the changer's own
    // duration, and its callback starts the second one, to home itself. Both cut in, so moves
    // requested in between are dropped. settled runs only when both have finished: a Stop() or
    // another cut-in on this changer leaves the stage opening.
    changer->ReplaceSmoothlyTo(
        home + platform::Vec3(0.f, kRiseHeight, 0.f),
        [mover, home, settled] {
          if (ProcPosChanger* m = mover.Get()) m->ReplaceSmoothlyTo(home, settled, kSettleDuration, true);
        },
        0.f, true);
  } else {
    platform::Log::Warning(stage->DescribeForLog() + ": no procPosChanger; the stage opens without rising");
    settled();
  }

  // With a changer these events go out while the stage is still rising; without one it has settled
  // already.
  if (!openedBefore) foundation::EventManager::Invoke("Stage_Unlocked_" + std::to_string(stage->Id));
  if (!Tutorial::Completed()) foundation::EventManager::Invoke("Complete_Tutorial");
}

// A stage restored at start that settles after a later one does not take over the threshold.
void World::OnStageSettled(LevelStage* stage, bool clearBoxCount) {
  LevelStage* last = lastOpenedStage.Get();
  // With the stages at places 1 and 2 restored, the one at 2 is already the last; when the one at
  // 1 settles afterwards, 1 < 2 and the threshold stays. A stage outside the list has index -1 and
  // loses to a listed one.
  if (!last || IndexOf(stage) >= IndexOf(last)) SetLastOpenedStage(stage);
  // Adding 0 changes no count but saves it and tests it against the threshold just set, so boxes
  // delivered during the rise can make the next triggers due at once.
  if (clearBoxCount) AddCurrentBoxCount(0, true);
  stage->UnlockStage();
}

int World::IndexOf(const LevelStage* stage) const {
  for (std::size_t i = 0; i < levelStages.size(); ++i)
    if (levelStages[i].Get() == stage) return static_cast<int>(i);
  return -1;
}

void World::SetLastOpenedStage(LevelStage* levelStage) {
  // Setting the same stage again leaves boxCountToOpenNextStage as it is, even if the stage's own
  // number has changed since.
  if (levelStage == lastOpenedStage.Get()) return;
  lastOpenedStage = platform::Ref<LevelStage>(levelStage);
  if (levelStage) boxCountToOpenNextStage = levelStage->boxCountToUnlockNextStage;
}

std::vector<NpcUnit*> World::GetActiveNpcUnits() const {
  std::vector<NpcUnit*> units;
  AddActiveNpcUnits(units);
  return units;
}

void World::AddActiveNpcUnits(std::vector<NpcUnit*>& out) const {
  for (const auto& ref : levelStages)
    if (const LevelStage* stage = ref.Get()) stage->AddActiveNpcUnits(out);
}

void World::AddCurrentBoxCount(int value, bool needSave) {
  currentBoxCount += value;
  if (needSave) {
    // Saved before the test for a last stage, so the count is kept even when there is none.
    if (SaveManager* saves = SaveManager::Instance()) saves->SaveBoxCount(currentBoxCount);
  }
  LevelStage* last = lastOpenedStage.Get();
  if (!last) {
    platform::Log::Debug("lastOpenedStage = null");
    return;
  }
  // Holds on each call once the threshold is passed, not just the first, so
  // UnlockNextStageTriggers is called again with each further delivery until the count is cleared
  // or the threshold rises above it.
  if (currentBoxCount >= boxCountToOpenNextStage) {
    platform::Log::Debug("lastOpenedStage : " + last->gameObject()->name);
    last->UnlockNextStageTriggers();
  }
}

void World::Fields(platform::FieldVisitor& v) {
  v.Field("stagesHolderTrans", stagesHolderTrans);
  v.Field("levelStages", levelStages);
  v.Field("allStagesUnlockTriggers", allStagesUnlockTriggers);
  v.Field("receiveQuests", receiveQuests);
  v.Field("isWorldReady", isWorldReady);
  v.Field("currentBoxCount", currentBoxCount);
  v.FieldNotNegative("boxCountToOpenNextStage", boxCountToOpenNextStage);
  v.Field("lastOpenedStage", lastOpenedStage);
}

}  // namespace world
