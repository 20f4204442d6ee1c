#pragma once
#include "platform/camera/Camera.h"
#include "platform/data/Poly.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "utilities/RootProvider.h"

namespace world {

// A UI arrow that points from the screen centre towards a world target, turning its rotator
// about the screen's axis late in every frame; shown through its root while it has a target.
class UiMarker : public platform::Behaviour {
  PT_REFLECT(world, UiMarker)

 public:
  void SetTarget(platform::Transform* target);
  void ClearTarget();
  platform::Transform* Target() const { return _target.Get(); }

  // The rotator's angle about Z in degrees for a target at `cameraLocal` in the camera's space.
  static float AngleTowards(platform::Vec3 cameraLocal);

  void Awake() override;
  void LateUpdate() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Poly<utilities::RootProvider> _root;
  platform::Ref<platform::Camera> _worldCamera;
  platform::Ref<platform::Transform> _rotator;
  platform::Ref<platform::Transform> _target;
};

}  // namespace world
