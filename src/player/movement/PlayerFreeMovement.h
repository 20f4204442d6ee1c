#pragma once
#include "platform/math/Math.h"
#include "player/movement/DirectedMovement.h"
#include "player/movement/EntityMovement.h"
#include "player/movement/SmoothedRotation.h"

namespace player {

// Steers the character by the joystick: the direction published on GameInputs::Move is stored,
// and each physics step moves and turns the body through the agent. A half-deflected joystick
// moves at half speed; without a direction the agent halts the body.
class PlayerFreeMovement : public EntityMovement {
  PT_REFLECT(player, PlayerFreeMovement)

 public:
  static constexpr float DistanceThreshold = 0.02f;

  bool IsMoving() const { return _isMoving; }
  // Distance covered in the last step taken (kept while standing).
  float Speed() const { return _speed; }
  void ApplySpeedModificator(float value) { _speedModificator = value; }
  void ResetSpeedModificator() { _speedModificator = 1.f; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void UpdateDirection(platform::Vec2 direction) { _direction = direction; }

  DirectedMovement _directedMovement;
  bool _isMoving = false;
  float _speed = 0.f;
  SmoothedRotation _smoothRotation;
  platform::Vec2 _direction{0.f};
  float _speedModificator = 1.f;
  bool _agentMissingLogged = false;
};

}  // namespace player
