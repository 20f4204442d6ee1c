/*
 * Compares this object's own height with the limit each frame; strictly above it, the body loses
 * sideways speed as well as upward speed.
 */
#include "player/movement/PlayerMovementLimiter.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Transform.h"

namespace player {

void PlayerMovementLimiter::Awake() {
  if (!attachedBody) attachedBody = platform::Ref<platform::Rigidbody>(GetComponent<platform::Rigidbody>());
}

void PlayerMovementLimiter::Update() {
  if (transform()->position().y > maxYValue && attachedBody) attachedBody->SetVelocity(platform::Vec3Zero);
}

}  // namespace player
