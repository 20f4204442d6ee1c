/*
 * Picks what the two circles point at on a timer, while the circles do their own turning. Awake
 * builds the timer from the interval, Update advances it, and on expiry ChooseTargets runs both
 * searches and passes on the results, null included. Between two choices a circle keeps the target
 * it was last given.
 */
#include "world/hud/PlayerCompass.h"

#include "platform/data/TypeRegistry.h"
#include "platform/math/Math.h"
#include "platform/time/Time.h"
#include "world/npc/NpcUnit.h"
#include "world/stages/World.h"

namespace world {

void PlayerCompass::Awake() { updateCompassTargetTimer = utilities::Timer(updateCompassTargetTime); }

NpcUnit* PlayerCompass::NearestWaitingUnit() const {
  const World* world = World::Instance();
  if (!world) return nullptr;
  const platform::Vec3 from = transform()->position();
  NpcUnit* nearest = nullptr;
  float best = 0.f;
  // The list is a member so that its storage can be reused; it is emptied so that no unit from an
  // earlier search is considered.
  _units.clear();
  world->AddActiveNpcUnits(_units);
  for (NpcUnit* unit : _units) {
    const Quests::ReceiveQuest* quest = unit->GetCurrentReceiveQuest();
    if (!quest || quest->isCompleted) continue;
    // A district still below ground cannot be reached: its townspeople wait unseen.
    if (const LevelStage* stage = unit->currentLevelStage.Get(); stage && !stage->isUnlocked) continue;
    const float distance = platform::Distance(from, unit->transform()->position());
    // best starts at 0, so the null test is needed: no distance could fall below it before a first
    // unit is chosen.
    if (!nearest || distance < best) {
      nearest = unit;
      best = distance;
    }
  }
  return nearest;
}

platform::Transform* PlayerCompass::AvailableEntrancePoint() const {
  const World* world = World::Instance();
  if (!world) return nullptr;
  for (const platform::Ref<StageUnlockTrigger>& ref : world->allStagesUnlockTriggers) {
    const StageUnlockTrigger* entrance = ref.Get();
    if (!entrance || !entrance->isEntranceAvailable) continue;
    // The search ends at the first available entrance. The child count is checked because
    // GetChild(0) needs a child to exist.
    if (!entrance->gameObject()->activeSelf() || entrance->transform()->childCount() == 0) return nullptr;
    return entrance->transform()->GetChild(0);
  }
  return nullptr;
}

void PlayerCompass::ChooseTargets() {
  // Both circles are optional, and the search for a missing one is skipped.
  if (NavigateCircle* units = unitsNavigateCircle.Get()) {
    NpcUnit* unit = NearestWaitingUnit();
    units->SetTargetLookAtTransform(unit ? unit->transform() : nullptr);
  }
  if (NavigateCircle* district = districtNavigateCircle.Get())
    district->SetTargetLookAtTransform(AvailableEntrancePoint());
}

void PlayerCompass::Update() {
  updateCompassTargetTimer.Update(platform::Time::deltaTime());
  if (!updateCompassTargetTimer.IsFinish()) return;
  // Rearms the timer, which spreads the walks over units and entrances out instead of running them
  // in each frame.
  updateCompassTargetTimer.Reload();
  ChooseTargets();
}

void PlayerCompass::Fields(platform::FieldVisitor& v) {
  v.Field("updateCompassTargetTimer", updateCompassTargetTimer);
  v.Field("updateCompassTargetTime", updateCompassTargetTime);
  v.Field("unitsNavigateCircle", unitsNavigateCircle);
  v.Field("districtNavigateCircle", districtNavigateCircle);
  v.Field("stageUnlockTriggers", stageUnlockTriggers);
}

}  // namespace world
