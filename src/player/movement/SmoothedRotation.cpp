/*
 * Limits how far an orientation may turn in one call.
 */
#include "player/movement/SmoothedRotation.h"

#include <glm/geometric.hpp>

namespace player {

platform::Quat SmoothedRotation::SmoothRotation(platform::Quat currentRotation, platform::Vec3 direction, float speed,
                                                float delta) const {
  // The squared length is compared, so headings shorter than about 1e-6 are treated as none.
  if (glm::dot(direction, direction) < 1e-12f) return currentRotation;
  const platform::Quat target = platform::LookRotation(direction, platform::Vec3Up);
  // Speed 5 with a delta of 0.02 allows 5 × 100 × 0.02 = 10 degrees.
  return platform::RotateTowards(currentRotation, target, speed * SpeedMultiplier * delta);
}

}  // namespace player
