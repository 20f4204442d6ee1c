/*
 * Awake looks up the Rigidbody on the same object once, and the agent's calls are passed on to it.
 * Reads, moves and turns go through RequireBody, which throws with the object's path when there is
 * no body. Halt instead accepts a missing body and does nothing.
 */
#include "world/traffic/PhysicsBodyAgent.h"

#include <stdexcept>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace world {

void PhysicsBodyAgent::Awake() { _body = platform::Ref<platform::Rigidbody>(GetComponent<platform::Rigidbody>()); }

platform::Rigidbody& PhysicsBodyAgent::RequireBody() const {
  platform::Rigidbody* body = _body.Get();
  if (!body)
    throw std::runtime_error("PhysicsBodyAgent on " + gameObject()->Path() + " has no Rigidbody on its object");
  return *body;
}

platform::Vec3 PhysicsBodyAgent::Position() const { return RequireBody().position(); }
platform::Quat PhysicsBodyAgent::Rotation() const { return RequireBody().rotation(); }
void PhysicsBodyAgent::MoveToPosition(platform::Vec3 position) { RequireBody().MovePosition(position); }
void PhysicsBodyAgent::MoveByVelocity(platform::Vec3 velocity) { RequireBody().SetVelocity(velocity); }

void PhysicsBodyAgent::Halt() {
  platform::Rigidbody* body = _body.Get();
  if (!body) return;  // nothing moves to be halted
  const platform::Vec3 v = body->velocity();
  // The vertical speed is kept so that a falling body goes on falling: (3, -4, 1) becomes (0, -4,
  // 0). With no horizontal speed the body is not written to.
  if (v.x != 0.f || v.z != 0.f) body->SetVelocity(platform::Vec3(0.f, v.y, 0.f));
}

void PhysicsBodyAgent::Rotate(platform::Quat rotation) { RequireBody().MoveRotation(rotation); }

bool PhysicsBodyAgent::IsGrounded() { throw std::logic_error("PhysicsBodyAgent.IsGrounded is not implemented"); }

}  // namespace world
