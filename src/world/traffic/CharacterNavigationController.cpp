/*
 * With a destination set, Update measures the horizontal offset to it, then either turns and steps
 * or marks it reached and stands still. SetDestination clears the reached flag and the next Update
 * settles it again, so pollers see a new target's result only after that. The position is recorded
 * last, after any step.
 */
#include "world/traffic/CharacterNavigationController.h"

#include <glm/geometric.hpp>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace world {

void CharacterNavigationController::SetDestination(platform::Vec3 destination) {
  _destination = destination;
  _hasDestination = true;
  _destinationReached = false;
}

void CharacterNavigationController::UpdatePosition() {
  platform::Transform* t = transform();
  // The step is not shortened near the target: at speed 3 and a 0.02 s frame it is 0.06, well
  // inside the default stop distance of 0.2.
  t->SetPosition(t->position() + t->forward() * (_movementSpeed * platform::Time::deltaTime()));
}

platform::Vec3 CharacterNavigationController::CalculateVelocity() const {
  const float dt = platform::Time::deltaTime();
  // A frame of zero length would make the division below meaningless.
  if (dt <= 0.f) return platform::Vec3Zero;
  platform::Vec3 v = (transform()->position() - _lastPosition) / dt;
  v.y = 0.f;
  return platform::Normalized(v);
}

void CharacterNavigationController::Update() {
  platform::Transform* t = transform();
  if (_hasDestination) {
    const platform::Vec3 position = t->position();
    const platform::Vec3 d(_destination.x - position.x, 0.f, _destination.z - position.z);
    // The distance decides first, so a walker standing exactly on its destination counts it as
    // reached instead of waiting on it for ever.
    if (glm::length(d) > _stopDistance) {
      _destinationReached = false;
      // Turning comes first because UpdatePosition moves along the new facing; a walker facing
      // away therefore walks a curve.
      t->SetRotation(_rotator.SmoothRotation(t->rotation(), d, _rotationSpeed, platform::Time::deltaTime()));
      UpdatePosition();
    } else {
      _destinationReached = true;
    }
  }
  _lastPosition = t->position();
}

void CharacterNavigationController::Fields(platform::FieldVisitor& v) {
  v.FieldNotNegative("_movementSpeed", _movementSpeed);
  v.Field("_rotationSpeed", _rotationSpeed);
  // A destination given in data does not start the walk, since only SetDestination sets
  // _hasDestination.
  v.FieldNotNegative("_stopDistance", _stopDistance);
  v.Field("_destination", _destination);
  v.Field("_lastPosition", _lastPosition);
}

}  // namespace world
