#pragma once
#include "platform/math/Math.h"

namespace platform {

// What a virtual camera wants the real camera to show this frame.
struct CameraState {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  float fieldOfView = 60.f;

  // Position and field of view linearly, rotation by the shortest arc; t in [0, 1].
  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

}  // namespace platform
