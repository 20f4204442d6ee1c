#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "player/movement/SmoothedRotation.h"

namespace world {

// Walks its object towards a destination on the ground plane: every frame it turns towards the
// destination and steps forward along its own facing at a constant speed. The destination's
// height is ignored.
class CharacterNavigationController : public platform::Behaviour {
  PT_REFLECT(world, CharacterNavigationController)

 public:
  // Stores the destination and clears DestinationReached.
  void SetDestination(platform::Vec3 destination);
  // Moves the object along its own forward axis by the movement speed × frame time.
  void UpdatePosition();
  bool DestinationReached() const { return _destinationReached; }
  bool HasDestination() const { return _hasDestination; }
  platform::Vec3 Destination() const { return _destination; }
  // Horizontal direction of the last frame's motion (unit length, or zero when it stood).
  platform::Vec3 CalculateVelocity() const;

  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  float _movementSpeed = 3.f;
  float _rotationSpeed = 120.f;
  float _stopDistance = 0.2f;
  platform::Vec3 _destination{0.f};
  platform::Vec3 _lastPosition{0.f};
  player::SmoothedRotation _rotator;
  bool _destinationReached = false;
  // Without a destination the walker stands (a route too short to walk never sets one).
  bool _hasDestination = false;
};

}  // namespace world
