/*
 * Connects a camera state to the rig: each update sends the manager's follow point and the
 * switcher's smoothed offset and speed to the mover, then turns the rig if a look target is set.
 */
#include "player/camera/CameraState.h"

#include "platform/data/TypeRegistry.h"
#include "player/camera/CameraManager.h"
#include "player/camera/CameraMover.h"
#include "player/camera/CameraRotator.h"
#include "player/camera/CameraStateSwitcher.h"

namespace player {

void CameraState::Fields(platform::FieldVisitor& v) {
  v.Field("smoothSpeed", smoothSpeed);
  v.Field("transitionTime", transitionTime);
  v.Field("fov", fov);
  v.Field("offset", offset);
}

void FollowCameraState::SetLookTarget(platform::Transform* target) {
  // Passing null leaves lookAt on, but TryLookAt then does nothing.
  lookAtTarget = platform::Ref<platform::Transform>(target);
  lookAt = true;
}

void FollowCameraState::RemoveLookTarget() {
  lookAtTarget.Reset();
  lookAt = false;
}

void FollowCameraState::OnUpdate(float delta) {
  // Moving comes first, so the yaw is worked out from the rig's new position.
  Follow(delta);
  TryLookAt();
}

void FollowCameraState::Follow(float delta) {
  CameraManager* manager = CameraManager::Instance();
  CameraStateSwitcher* controller = Controller();
  if (!manager || !controller || !manager->Mover()) return;
  // FollowPoint() gives the focus point during a FocusOn, so states need no focus handling of
  // their own.
  manager->Mover()->Follow(manager->FollowPoint(), controller->SmoothedOffset(), controller->SmoothSpeed(), delta);
}

void FollowCameraState::TryLookAt() {
  CameraManager* manager = CameraManager::Instance();
  const platform::Transform* target = lookAtTarget.Get();
  if (!lookAt || !target || !manager || !manager->Rotator()) return;
  manager->Rotator()->RotateTowards(target->position());
}

void FollowCameraState::Fields(platform::FieldVisitor& v) {
  CameraState::Fields(v);
  v.Field("lookAt", lookAt);
  v.Field("lookAtTarget", lookAtTarget);
}

}  // namespace player
