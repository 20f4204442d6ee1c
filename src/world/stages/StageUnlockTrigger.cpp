/*
 * Turns the player's step into the volume into an opened stage. Until SetEntranceAvailable(true)
 * arms it, a touch only raises the failure event; once armed, a touch has the World open the
 * target with the box count cleared, hides the banner and switches this object off. Without a
 * connected stage the target is looked up anew at each use, so it follows whichever stage is the
 * first locked one at that moment.
 */
#include "world/stages/StageUnlockTrigger.h"

#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "world/hud/Gui.h"
#include "world/stages/LevelStage.h"
#include "world/stages/SaveManager.h"
#include "world/stages/World.h"

namespace world {

LevelStage* StageUnlockTrigger::TargetStage() const {
  if (LevelStage* stage = connectedStage.Get()) return stage;
  World* world = World::Instance();
  return world ? world->FirstLockedStage() : nullptr;
}

void StageUnlockTrigger::SetEntranceAvailable(bool b) {
  isEntranceAvailable = b;
  if (!b) return;
  const LevelStage* stage = TargetStage();
  if (!stage) return;
  const SaveManager* saves = SaveManager::Instance();
  if (saves && saves->IsStageCompleted(stage->Id)) return;
  if (Gui* gui = Gui::Instance(); gui && gui->unlockedDistrict) gui->unlockedDistrict->SetUnlockedStageInfo(stage);
}

bool StageUnlockTrigger::IsPlayer(const platform::Collider* other) {
  if (!other) return false;
  if (other->gameObject()->CompareTag(kPlayerTag)) return true;
  // The tag may sit on the body's object while the collider that touched belongs to one of its
  // children.
  const platform::Rigidbody* body = other->attachedRigidbody();
  return body && body->gameObject()->CompareTag(kPlayerTag);
}

void StageUnlockTrigger::OnTriggerEnter(platform::Collider* other) {
  if (!IsPlayer(other)) return;
  if (!isEntranceAvailable) {
    // An entrance that is unavailable because it has been used stays silent.
    if (!_isUnlocked) foundation::EventManager::Invoke(kFailedEvent);
    return;
  }
  World* world = World::Instance();
  if (!world) {
    platform::Log::Warning(DescribeForLog() + ": no world to open a stage in");
    // The entrance stays available, so a later touch can try again.
    return;
  }
  if (LevelStage* stage = TargetStage())
    world->UnlockExactlyStage(stage, true);
  else
    platform::Log::Warning(DescribeForLog() + ": every stage is open already");
  // Reached even when no locked stage was left, so the entrance is used up either way.
  if (Gui* gui = Gui::Instance(); gui && gui->unlockedDistrict) gui->unlockedDistrict->HideInfo();
  isEntranceAvailable = false;
  _isUnlocked = true;
  gameObject()->SetActive(false);
}

void StageUnlockTrigger::Fields(platform::FieldVisitor& v) {
  v.Field("connectedStage", connectedStage);
  v.Field("frameTrans", frameTrans);
  v.Field("_isUnlocked", _isUnlocked);
  v.Field("isEntranceAvailable", isEntranceAvailable);
}

}  // namespace world
