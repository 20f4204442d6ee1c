#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace world {

// A ground circle around the character with an arrow on its rim: with a target the arrow shows
// and the circle turns about its vertical axis to face the target; without one the arrow hides.
class NavigateCircle : public platform::Behaviour {
  PT_REFLECT(world, NavigateCircle)

 public:
  float lookAtDuration = 0.42f;
  platform::Ref<platform::Transform> arrowTrans;
  platform::Ref<platform::Transform> targetArrowLookAtTransform;

  void SetTargetLookAtTransform(platform::Transform* targetLookAtTransform) {
    targetArrowLookAtTransform = platform::Ref<platform::Transform>(targetLookAtTransform);
  }
  platform::Transform* Target() const { return targetArrowLookAtTransform.Get(); }

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace world
