#pragma once
#include "platform/data/FieldVisitor.h"
#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace player {

class CameraStateSwitcher;

// A camera placement asset (content/Assets/CameraStates/<Name>.json): where the rig sits relative
// to what it follows, how closely it follows, the field of view, and how long a change to this
// state takes. smoothSpeed is the share of the remaining distance closed per 1/60 s.
class CameraState : public platform::Object {
  PT_REFLECT(player, CameraState)

 public:
  float smoothSpeed = 0.125f;
  float transitionTime = 1.f;
  float fov = 70.f;
  platform::Vec3 offset{0.f};

  CameraStateSwitcher* Controller() const { return _controller; }
  void Init(CameraStateSwitcher* controller) { _controller = controller; }
  virtual void OnUpdate(float delta) { (void)delta; }

  void Fields(platform::FieldVisitor& v) override;

 private:
  // Assets live for the run and are shared: the switcher that last started owns the state.
  CameraStateSwitcher* _controller = nullptr;
};

// Follows CameraManager's target at the switcher's smoothed offset and, with lookAt, turns the
// rig towards lookAtTarget.
class FollowCameraState : public CameraState {
  PT_REFLECT(player, FollowCameraState)

 public:
  bool lookAt = false;
  platform::Ref<platform::Transform> lookAtTarget;

  void SetLookTarget(platform::Transform* target);
  void RemoveLookTarget();
  void Follow(float delta);
  void TryLookAt();

  void OnUpdate(float delta) override;
  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace player
