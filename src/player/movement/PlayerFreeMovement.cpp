/*
 * Moves the character from the latest joystick direction. Input events only store the direction,
 * while FixedUpdate consumes it, so movement keeps the pace of physics and not of input. The
 * subscription lasts from OnEnable to OnDisable. Listeners of SpeedUpdated receive the length of
 * each step, or 0 while standing.
 */
#include "player/movement/PlayerFreeMovement.h"

#include <glm/geometric.hpp>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "player/input/GameInputs.h"

namespace player {

void PlayerFreeMovement::OnEnable() {
  GameInputs::Move.AddListener(platform::Action<platform::Vec2>(this, &PlayerFreeMovement::UpdateDirection));
}

void PlayerFreeMovement::OnDisable() {
  GameInputs::Move.RemoveListener(platform::Action<platform::Vec2>(this, &PlayerFreeMovement::UpdateDirection));
}

void PlayerFreeMovement::Start() { Init(GetComponent<AgentBase>()); }

void PlayerFreeMovement::FixedUpdate() {
  AgentBase* agent = Agent();
  if (glm::length(_direction) < DistanceThreshold) {
    // Without input the character stands: a push it got does not carry it off.
    if (agent) agent->Halt();
    _isMoving = false;
    // Listeners get 0, but _speed is left untouched, so Speed() still returns the last step.
    SpeedUpdated.Invoke(0.f);
    return;
  }
  if (!agent) {
    // This branch repeats every physics step while there is input, so the flag limits the error to
    // one message.
    if (!_agentMissingLogged) {
      platform::Log::Error("PlayerFreeMovement on " + gameObject()->Path() +
                           " has no movement agent (add a PhysicsBodyAgent to its object)");
      _agentMissingLogged = true;
    }
    return;
  }
  _isMoving = true;
  const platform::Vec3 d = _directedMovement.PrepareDirection(_direction);
  const float dt = platform::Time::fixedDeltaTime();
  // The distance for one step: speed 5, a direction of length 1, modificator 1 and 0.02 s give 0.1
  // units.
  const platform::Vec3 step = Parameters().MovementSpeed * d * _speedModificator * dt;
  agent->MoveToPosition(agent->Position() + step);
  _speed = glm::length(step);
  SpeedUpdated.Invoke(_speed);
  agent->Rotate(
      _smoothRotation.SmoothRotation(agent->Rotation(), d, Parameters().RotationSpeed, platform::Time::deltaTime()));
}

}  // namespace player
