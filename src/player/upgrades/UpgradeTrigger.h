#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "utilities/TweenParameters.h"

namespace player {

// The upgrade zone: StartUpgrading (bound to the zone's trigger in data) raises
// MetaEvents.UpgradeStarted and glides the character onto the stay point, facing its way;
// StopUpgrading stops the glide and raises MetaEvents.UpgradeEnded. Listeners in the scene open and close the shop.
class UpgradeTrigger : public platform::Behaviour {
  PT_REFLECT(player, UpgradeTrigger)

 public:
  void StartUpgrading();
  void StopUpgrading();

  platform::Transform* StayPoint() const { return _stayPoint.Get(); }
  void SetStayPoint(platform::Transform* point) { _stayPoint = platform::Ref<platform::Transform>(point); }
  void Fields(platform::FieldVisitor& v) override;

 private:
  void StopGlide();

  platform::Ref<platform::Transform> _stayPoint;
  utilities::TweenParameters _tweenParameters;
  platform::Tween _move;
  platform::Tween _turn;
};

}  // namespace player
