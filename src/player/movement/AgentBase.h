#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

namespace player {

// Something that moves and turns a character's body on behalf of a movement component.
class AgentBase : public platform::Behaviour {
 public:
  virtual platform::Vec3 Position() const = 0;
  virtual platform::Quat Rotation() const = 0;
  virtual void MoveToPosition(platform::Vec3 position) = 0;
  virtual void MoveByVelocity(platform::Vec3 velocity) = 0;
  // Ends any sideways motion the body still has of its own (a push it got); falling goes on.
  virtual void Halt() = 0;
  virtual void Rotate(platform::Quat rotation) = 0;
  virtual bool IsGrounded() = 0;

  // Places the object at once at `position`, turned by the Euler angles (rotationX, rotationY, 0)
  // in degrees.
  void SetPosition(platform::Vec3 position, float rotationX, float rotationY);
};

}  // namespace player
