#include "loot/MovementTypeBase.h"

#include <algorithm>
#include <cmath>

namespace loot {

void MovementTypeBase::Init(platform::Vec3 from, platform::Vec3 to, float speed) {
  InitialPosition = from;
  Distance = platform::Distance(from, to);
  Speed = speed;
  Progress = 0.f;
  // No start distance, or a speed of 0, below 0 or not a number: no flight time, it arrives at once.
  StepScale = Distance > 0.f && speed > 0.f ? speed / Distance : INFINITY;
  OnInit();
}

float MovementTypeBase::Advance(float delta) {
  const float step = StepScale * delta;
  // An infinite step (start distance 0) or a non-number arrives at once instead of poisoning Progress.
  Progress = std::isfinite(step) ? std::min(Progress + step, 1.f) : 1.f;
  return std::clamp(Progress, 0.f, 1.f);
}

platform::Vec3 ParabolaMovement::NextPosition(platform::Vec3 target, float delta) {
  const float s = Advance(delta);
  const platform::Vec3 p0 = InitialPosition;
  const float arc = 1.f - 4.f * (s - 0.5f) * (s - 0.5f);
  return {p0.x + (target.x - p0.x) * s, p0.y + (target.y - p0.y) * s + arc * _targetArcHeight,
          p0.z + (target.z - p0.z) * s};
}

}  // namespace loot
