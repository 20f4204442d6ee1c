/*
 * Computes one number for how far the town has come and passes it to the step progression. Start
 * shows the stored progress first; Update then takes over as soon as TownValue stops returning its
 * negative "not ready" mark.
 */
#include "world/progress/TownProgressFeed.h"

#include <algorithm>

#include "foundation/prefs/LevelProgressSaver.h"
#include "platform/data/TypeRegistry.h"
#include "world/stages/LevelStage.h"
#include "world/stages/World.h"

namespace world {

float TownProgressFeed::TownValue() {
  const World* world = World::Instance();
  if (!world || !world->GetIsWorldReady()) return -1.f;
  const LevelStage* last = world->GetLastOpenedStage();
  if (!last) return -1.f;
  const auto& stages = world->levelStages;
  const auto found = std::find_if(stages.begin(), stages.end(), [last](const auto& s) { return s.Get() == last; });
  if (found == stages.end()) return -1.f;
  const int index = static_cast<int>(found - stages.begin());
  const int threshold = world->GetBoxCountToUnlockNextStage();
  float value = static_cast<float>(index);
  // In the second of three districts, 5 of 10 boxes give 1.5. The cap holds surplus deliveries at
  // 2 until the next district opens, and the last district adds no share.
  if (index + 1 < static_cast<int>(stages.size()) && threshold > 0)
    value += std::min(1.f, static_cast<float>(world->GetCurrentBoxCount()) / static_cast<float>(threshold));
  return value;
}

void TownProgressFeed::Start() { foundation::LevelProgressSaver::RestoreValue(); }

void TownProgressFeed::Update() {
  LevelStepProgression* progression = _progression.Get();
  if (!progression) progression = LevelStepProgression::Instance();
  if (!progression) return;
  const float value = TownValue();
  // The last value starts at -1, so the first ready value is passed on even when it is 0.
  if (value < 0.f || value == _lastValue) return;
  _lastValue = value;
  progression->UpdateProgress(value);
}

}  // namespace world
