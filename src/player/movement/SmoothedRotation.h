#pragma once
#include "platform/math/Math.h"

namespace player {

// Turns an orientation towards a heading at a bounded rate.
class SmoothedRotation {
 public:
  static constexpr float SpeedMultiplier = 100.f;

  // currentRotation turned towards the look rotation along direction (world up as up) by at most
  // speed × SpeedMultiplier × delta degrees. A zero direction keeps currentRotation.
  platform::Quat SmoothRotation(platform::Quat currentRotation, platform::Vec3 direction, float speed,
                                float delta) const;
};

}  // namespace player
