/*
 * Turns the rig's yaw towards a point by a share of the remaining angle, using CameraMover's
 * smoothing.
 */
#include "player/camera/CameraRotator.h"

#include <cmath>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "player/camera/CameraMover.h"

namespace player {

void CameraRotator::RotateTowards(platform::Vec3 point) {
  platform::Transform* rig = transform();
  const platform::Vec3 direction = point - rig->position();
  // A point straight above or below gives no heading, so the rig keeps its yaw.
  if (std::abs(direction.x) < 1e-5f && std::abs(direction.z) < 1e-5f) return;
  const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
  const platform::Vec3 euler = platform::EulerFromQuat(rig->rotation());
  const platform::Quat wanted = platform::QuatFromEuler(platform::Vec3(euler.x, yaw, euler.z));
  // The absolute value matters because q and -q are the same rotation.
  if (std::abs(glm::dot(wanted, rig->rotation())) > 1.f - 1e-7f) return;
  // _speed 10 gives a share of 0.1 per step; 1 or less turns fully at once.
  const float share = _speed > 1.f ? 1.f / _speed : 1.f;
  rig->SetRotation(
      platform::Slerp(rig->rotation(), wanted, CameraMover::SmoothFraction(share, platform::Time::deltaTime())));
}

}  // namespace player
