#pragma once
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Ref.h"
#include "player/movement/AgentBase.h"

namespace world {

// Moves a character through the rigid body on its object: moves and turns go through the
// physics step, so walls stop the body and pushes still reach it.
class PhysicsBodyAgent : public player::AgentBase {
  PT_REFLECT(world, PhysicsBodyAgent)

 public:
  platform::Vec3 Position() const override;
  platform::Quat Rotation() const override;
  void MoveToPosition(platform::Vec3 position) override;
  void MoveByVelocity(platform::Vec3 velocity) override;
  void Halt() override;
  void Rotate(platform::Quat rotation) override;
  // Not supported: throws std::logic_error.
  bool IsGrounded() override;

  platform::Rigidbody* Body() const { return _body.Get(); }

  void Awake() override;

 private:
  // The body, or a clear error when the object has none.
  platform::Rigidbody& RequireBody() const;

  platform::Ref<platform::Rigidbody> _body;
};

}  // namespace world
