#pragma once
#include "foundation/events/EventDisposal.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "world/effects/PuffEffect.h"
#include "world/stages/LevelStage.h"

namespace world {

// The show of a district rising for the first time ("Stage_Unlocked_<Id>" of _stage; a district
// restored at start raises nothing): the camera looks at this object's place, at the district's
// open height, for _lookTime seconds of game time and goes back to the character (input keeps
// working), and _dust puffs once the district has settled (the rise has its own fanfare).
class StageRiseShow : public platform::Behaviour {
  PT_REFLECT(world, StageRiseShow)

 public:
  void Show();
  platform::Vec3 LookPoint() const;

  void OnEnable() override;
  void OnDisable() override { _disposal.Dispose(); }
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Routine DustOnLanding();

  platform::Ref<LevelStage> _stage;
  platform::Ref<PuffEffect> _dust;
  float _lookTime = 2.2f;
  foundation::EventDisposal _disposal;
};

}  // namespace world
