/*
 * Writes position and rotation to the transform in one call, bypassing the agent's own
 * MoveToPosition and Rotate.
 */
#include "player/movement/AgentBase.h"

#include "platform/scene/Transform.h"

namespace player {

void AgentBase::SetPosition(platform::Vec3 position, float rotationX, float rotationY) {
  transform()->SetPositionAndRotation(position, platform::QuatFromEuler(platform::Vec3(rotationX, rotationY, 0.f)));
}

}  // namespace player
