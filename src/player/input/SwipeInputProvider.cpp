/*
 * Turns vertical pointer movement into a clamped Value by comparing two camera rays. A press
 * stores the starting ray, and each update measures against the stored ray and then replaces it,
 * so Value reflects movement since the last update rather than since the press.
 */
#include "player/input/SwipeInputProvider.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace player {

namespace {
constexpr float kRayDistance = 5.f;
}

void SwipeInputProvider::Fields(platform::FieldVisitor& v) {
  BaseFields(v);
  v.Field("_camera", _camera);
  v.Field("_maxValue", _maxValue);
}

platform::Camera* SwipeInputProvider::CameraInUse() const { return _camera ? _camera.Get() : platform::Camera::main(); }

platform::Vec3 SwipeInputProvider::GetInputPosition() const {
  const platform::Vec3 pointer = platform::Input::mousePosition();
  // A fixed x keeps sideways pointer movement out of the ray.
  return {platform::Input::screenSize().x * 0.5f, pointer.y, pointer.z};
}

void SwipeInputProvider::OnPonterDown() {
  IsPointerDown = true;
  if (platform::Camera* camera = CameraInUse()) _startRay = camera->ScreenPointToRay(platform::Input::mousePosition());
}

void SwipeInputProvider::UpdateValue() {
  platform::Camera* camera = CameraInUse();
  // Without a camera both Value and _startRay stay as they were.
  if (!camera) return;
  const platform::Ray ray = camera->ScreenPointToRay(GetInputPosition());
  const float rise = ray.GetPoint(kRayDistance).y - _startRay.GetPoint(kRayDistance).y;
  // With sensitivity 1, a rise of 0.1 gives 10, and 0.5 gives 50, cut to the default limit of 30.
  // _maxValue must not be negative, because std::clamp needs its lower bound to be no greater than
  // its upper.
  Value = std::clamp(std::clamp(rise, -1.f, 1.f) * Sensetivity() * 100.f, -_maxValue, _maxValue);
  _startRay = ray;
}

void SwipeInputProvider::Update() {
  if (!IsActive()) return;
  if (platform::Input::GetMouseButtonDown(0))
    OnPonterDown();
  else if (platform::Input::GetMouseButtonUp(0))
    ClearInput();
  if (IsPointerDown) UpdateValue();
}

}  // namespace player
