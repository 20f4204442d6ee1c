/*
 * Polls the pending actions of one stage, launches those that are complete, saves each under its
 * key and drops it from the list. Start only marks actions as complete; launching is left to
 * Update, which waits for the stage to be open. progressActions and _indices run in parallel, so
 * an entry must be added or removed in both, or an action would be saved under another one's key.
 */
#include "world/stages/StageProgressManager.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "world/stages/LevelStage.h"

namespace world {

// For a stage object named "Harbor" and index 2 the key is "Harbor_progress_2". Renaming the
// object or reordering the configured list makes saved records miss their actions.
std::string StageProgressManager::FiredKey(int index) const {
  const LevelStage* stage = anchoredLevelStage.Get();
  return (stage ? stage->gameObject()->name : gameObject()->name) + std::string(kFiredInfix) + std::to_string(index);
}

void StageProgressManager::Start() {
  _indices.clear();
  const LevelStage* stage = anchoredLevelStage.Get();
  const bool firstStage = stage && stage->Id == 1;
  for (int i = 0; i < static_cast<int>(progressActions.size()); ++i) {
    _indices.push_back(i);
    StageProgressAction& action = progressActions[static_cast<std::size_t>(i)];
    // isAutocomplete has an effect only on the stage with Id 1.
    if ((firstStage && action.isAutocomplete) || platform::Prefs::GetInt(FiredKey(i), 0) == 1) action.Complete();
  }
}

bool StageProgressManager::IsStageOpen() const {
  const LevelStage* stage = anchoredLevelStage.Get();
  return stage && (stage->isUnlocked || stage->Id == 1);
}

void StageProgressManager::Update() {
  if (progressActions.empty() || !IsStageOpen()) return;
  while (_indices.size() < progressActions.size()) _indices.push_back(static_cast<int>(_indices.size()));
  // Erasing waits until the loop is over, so that i keeps matching both lists.
  std::vector<std::size_t> fired;
  for (std::size_t i = 0; i < progressActions.size(); ++i) {
    StageProgressAction& action = progressActions[i];
    action.CheckQuestsProgress();
    if (!action.GetIsCompleted()) continue;
    platform::Log::Debug(anchoredLevelStage.Get()->gameObject()->name + " stage progress actions launched");
    action.LaunchAllUnlockActions();
    platform::Prefs::SetInt(FiredKey(_indices[i]), 1);
    fired.push_back(i);
  }
  // Going from the back keeps the remaining positions valid: with 0 and 2 fired, 2 is erased first
  // and 0 has not shifted. The action loaded at place 1 then sits at position 0 but still saves
  // under 1.
  for (std::size_t k = fired.size(); k-- > 0;) {
    progressActions.erase(progressActions.begin() + static_cast<std::ptrdiff_t>(fired[k]));
    _indices.erase(_indices.begin() + static_cast<std::ptrdiff_t>(fired[k]));
  }
}

void StageProgressManager::Fields(platform::FieldVisitor& v) {
  v.Field("anchoredLevelStage", anchoredLevelStage);
  v.Field("progressActions", progressActions);
}

}  // namespace world
