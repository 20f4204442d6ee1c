/*
 * Places the rig by closing a time-based share of a gap, leaving masked axes alone. MoveTowards
 * smooths the rig's own position, while Follow smooths a stored point and adds the offset
 * unsmoothed.
 */
#include "player/camera/CameraMover.h"

#include <cmath>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Transform.h"

namespace player {

namespace {
constexpr float kReferenceStep = 1.f / 60.f;
}

float CameraMover::SmoothFraction(float speed, float time) {
  const float s = platform::Clamp01(speed);
  if (s >= 1.f) return 1.f;
  if (!(time > 0.f)) return 0.f;
  // Speed 0.5 over 1/30 s gives 1 - 0.5^2 = 0.75, the same as two 1/60 s steps closing 0.5 and
  // then 0.25.
  return 1.f - std::pow(1.f - s, time / kReferenceStep);
}

platform::Vec3 CameraMover::GetTargetPosition(platform::Vec3 movement) const { return _availableDirections * movement; }

void CameraMover::MoveTowards(platform::Vec3 target, float speed, float time, const std::function<void()>& onComplete) {
  const platform::Vec3 p = transform()->position();
  const platform::Vec3 wanted = GetTargetPosition(target);
  const float f = SmoothFraction(speed, time);
  platform::Vec3 destination = p;
  // A masked axis has wanted = 0, so without this test it would drift to the origin.
  for (int axis = 0; axis < 3; ++axis)
    if (_availableDirections[axis] != 0.f) destination[axis] = p[axis] + (wanted[axis] - p[axis]) * f;
  transform()->SetPosition(destination);
  // Runs after every step, not on arrival.
  if (onComplete) onComplete();
}

void CameraMover::Follow(platform::Vec3 point, platform::Vec3 offset, float speed, float time) {
  if (!_hasFollowPoint) {
    _followPoint = point;
    _hasFollowPoint = true;
  } else {
    _followPoint += (point - _followPoint) * SmoothFraction(speed, time);
  }
  PlaceMasked(GetTargetPosition(_followPoint + offset));
}

void CameraMover::PlaceMasked(platform::Vec3 destination) {
  platform::Vec3 p = transform()->position();
  for (int axis = 0; axis < 3; ++axis)
    if (_availableDirections[axis] != 0.f) p[axis] = destination[axis];
  transform()->SetPosition(p);
}

}  // namespace player
