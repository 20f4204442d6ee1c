/*
 * Varies an obstacle's speed by a curve over time: Start records the base speed, each physics step
 * sets that base times the curve's value, and disabling puts the base back.
 */
#include "tweening/ObstacleMultiplySpeed.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace tweening {

void ObstacleMultiplySpeed::Awake() {
  _dynamicObstacle = platform::Ref<DynamicObstacle>(gameObject()->GetComponent<DynamicObstacle>());
}

void ObstacleMultiplySpeed::Start() {
  if (DynamicObstacle* obstacle = _dynamicObstacle.Get()) _startSpeed = obstacle->Speed();
  _started = true;
}

void ObstacleMultiplySpeed::FixedUpdate() {
  DynamicObstacle* obstacle = _dynamicObstacle.Get();
  if (!obstacle) return;
  obstacle->SetSpeed(_startSpeed * _speedMultiply.Evaluate(_time));
  _time += platform::Time::fixedDeltaTime();
}

void ObstacleMultiplySpeed::OnDisable() {
  // Before Start no base has been recorded, and restoring would overwrite the obstacle's own
  // speed.
  if (DynamicObstacle* obstacle = _dynamicObstacle.Get(); obstacle && _started) obstacle->SetSpeed(_startSpeed);
}

}  // namespace tweening
