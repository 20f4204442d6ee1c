/*
 * Keeps one follow target, a transform or a rigid body, and mirrors it into the virtual camera.
 * The SetTarget overloads choose the kind from the mode and pass it to a setter that stores it,
 * clears the other kind and refreshes the camera. A target set while no virtual camera is known is
 * kept, and Awake applies it once it has found one.
 */
#include "player/movement/CameraManager.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace player {

platform::Ref<CameraManager> CameraManager::_instance;

void CameraManager::Awake() {
  _instance = platform::Ref<CameraManager>(this);
  if (!_virtualCamera)
    _virtualCamera = platform::Ref<platform::VirtualCamera>(GetComponentInChildren<platform::VirtualCamera>(true));
  // Without a target the update is skipped, since it would reset a Follow already set on the
  // virtual camera.
  if (_targetTransform || _targetBody) UpdateCameraFollow();
}

void CameraManager::SetTarget(platform::GameObject* target) {
  if (!target) {
    SetTargetTransform(nullptr);
    return;
  }
  platform::Rigidbody* body = target->GetComponent<platform::Rigidbody>();
  // An object without a rigid body is followed by its transform even in PhysicsBody mode.
  if (_mode == CameraMode::PhysicsBody && body)
    SetTargetBody(body);
  else
    SetTargetTransform(target->transform());
}

void CameraManager::SetTarget(platform::Rigidbody* target) {
  // Null goes to the body setter in either mode, which clears both targets and avoids
  // dereferencing it below.
  if (_mode == CameraMode::PhysicsBody || !target)
    SetTargetBody(target);
  else
    SetTargetTransform(target->transform());
}

void CameraManager::SetTargetTransform(platform::Transform* target) {
  _targetTransform = platform::Ref<platform::Transform>(target);
  // Must be cleared before the update, so that at most one kind of target is set.
  _targetBody.Reset();
  UpdateCameraFollow();
}

void CameraManager::SetTargetBody(platform::Rigidbody* target) {
  _targetBody = platform::Ref<platform::Rigidbody>(target);
  _targetTransform.Reset();
  UpdateCameraFollow();
}

platform::Vec3 CameraManager::GetTargetPosition() const {
  if (_targetTransform) return _targetTransform->position();
  if (_targetBody) return _targetBody->position();
  return platform::Vec3Zero;
}

void CameraManager::UpdateCameraFollow() {
  if (!_virtualCamera) return;
  if (_targetTransform)
    _virtualCamera->Follow = _targetTransform;
  else if (_targetBody)
    _virtualCamera->Follow = platform::Ref<platform::Transform>(_targetBody->transform());
  else
    _virtualCamera->Follow.Reset();
}

void CameraManager::Fields(platform::FieldVisitor& v) {
  v.Field("_virtualCamera", _virtualCamera);
  v.Field("_mode", _mode);
  v.Field("_targetTransform", _targetTransform);
  v.Field("_targetBody", _targetBody);
}

}  // namespace player
