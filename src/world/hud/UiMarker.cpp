/*
 * Turns a UI element by where a world target lies in the camera's own space. SetTarget and
 * ClearTarget show or hide the root at once; LateUpdate reads the positions and hides the root
 * whenever the target reference is found empty. Awake falls back to the main camera when none was
 * assigned.
 */
#include "world/hud/UiMarker.h"

#include <cmath>

#include "platform/data/TypeRegistry.h"
#include "platform/math/Math.h"

namespace world {

void UiMarker::Awake() {
  if (!_worldCamera) _worldCamera = platform::Ref<platform::Camera>(platform::Camera::main());
}

void UiMarker::SetTarget(platform::Transform* target) {
  _target = platform::Ref<platform::Transform>(target);
  if (_root) _root->Enable();
}

void UiMarker::ClearTarget() {
  _target.Reset();
  if (_root) _root->Disable();
}

float UiMarker::AngleTowards(platform::Vec3 cameraLocal) {
  // Passing x before y measures the angle from the up axis: (0, 1) gives 0, (1, 0) gives -90 and
  // (-1, 0) gives 90.
  return -std::atan2(cameraLocal.x, cameraLocal.y) * platform::Rad2Deg;
}

void UiMarker::LateUpdate() {
  const platform::Transform* target = _target.Get();
  if (!target) {
    if (_root) _root->Disable();
    return;
  }
  const platform::Camera* camera = _worldCamera.Get();
  platform::Transform* rotator = _rotator.Get();
  if (!camera || !rotator) return;
  const platform::Vec3 local = camera->transform()->InverseTransformPoint(target->position());
  rotator->SetLocalRotation(platform::QuatFromEuler(platform::Vec3(0.f, 0.f, AngleTowards(local))));
}

void UiMarker::Fields(platform::FieldVisitor& v) {
  v.Field("_root", _root);
  v.Field("_worldCamera", _worldCamera);
  v.Field("_rotator", _rotator);
  v.Field("_target", _target);
}

}  // namespace world
