/*
 * Answers a stage's unlock event with a camera look and, later, a puff of dust. The event starts
 * both, but the dust waits in a routine until the stage reports itself unlocked.
 */
#include "world/effects/StageRiseShow.h"

#include <string>

#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/routines/Waits.h"
#include "player/camera/CameraManager.h"

namespace world {

void StageRiseShow::OnEnable() {
  const LevelStage* stage = _stage.Get();
  if (!stage) return;
  // The handler holds a bare this, so the subscription goes into _disposal, which OnDisable
  // disposes.
  foundation::AddTo(foundation::EventManager::Add("Stage_Unlocked_" + std::to_string(stage->Id),
                                                  foundation::NoArgAction([this] { Show(); })),
                    _disposal);
}

platform::Vec3 StageRiseShow::LookPoint() const {
  platform::Vec3 point = transform()->position();
  if (const LevelStage* stage = _stage.Get()) point.y = stage->initStagePosition.y;
  return point;
}

void StageRiseShow::Show() {
  if (player::CameraManager* camera = player::CameraManager::Instance()) camera->FocusOn(LookPoint(), _lookTime);
  StartRoutine(DustOnLanding());
}

// The stage reference is tested again on every frame; if it goes null, the wait ends and the dust
// still plays.
platform::Routine StageRiseShow::DustOnLanding() {
  while (_stage && !_stage->GetIsUnlocked()) co_await platform::NextFrame{};
  if (PuffEffect* dust = _dust.Get()) dust->Play();
}

void StageRiseShow::Fields(platform::FieldVisitor& v) {
  v.Field("_stage", _stage);
  v.Field("_dust", _dust);
  v.FieldNotNegative("_lookTime", _lookTime);
}

}  // namespace world
