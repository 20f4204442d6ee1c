/*
 * Looks the target up on each call, falling back from the assigned reference to the handle's own
 * object; Body is null when neither has one.
 */
#include "tweening/MotionHandle.h"

#include "platform/scene/GameObject.h"

namespace tweening {

platform::Transform* MotionHandle::Root() const {
  if (platform::Transform* root = _root.Get()) return root;
  return gameObject()->transform();
}

platform::Rigidbody* PhysicsBodyHandle::Body() const {
  if (platform::Rigidbody* body = _body.Get()) return body;
  return gameObject()->GetComponent<platform::Rigidbody>();
}

}  // namespace tweening
