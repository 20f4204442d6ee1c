#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "utilities/Timer.h"
#include "world/hud/NavigateCircle.h"
#include "world/stages/StageUnlockTrigger.h"

namespace world {

class NpcUnit;

// The character's two ground arrows: every updateCompassTargetTime seconds it aims one at the
// nearest townsperson with an unfinished request and the other at the first available district
// entrance, clearing an arrow's target when there is none.
class PlayerCompass : public platform::Behaviour {
  PT_REFLECT(world, PlayerCompass)

 public:
  utilities::Timer updateCompassTargetTimer;
  float updateCompassTargetTime = 0.5f;
  platform::Ref<NavigateCircle> unitsNavigateCircle;
  platform::Ref<NavigateCircle> districtNavigateCircle;
  std::vector<platform::Ref<StageUnlockTrigger>> stageUnlockTriggers;

  // The nearest of the world's active townspeople in open districts whose request exists and is
  // unfinished (the earlier one on equal distances); null with none.
  NpcUnit* NearestWaitingUnit() const;
  // The first child of the world's first available entrance whose object is active; null with none.
  platform::Transform* AvailableEntrancePoint() const;

  void Awake() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void ChooseTargets();

  mutable std::vector<NpcUnit*> _units;  // NearestWaitingUnit's list, kept between frames
};

}  // namespace world
