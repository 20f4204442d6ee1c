/*
 * Mixes two camera states by one shared t, so position, rotation and field of view move in step.
 */
#include "platform/camera/CameraState.h"

namespace platform {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState out;
  out.position = platform::Lerp(a.position, b.position, t);
  out.rotation = Slerp(a.rotation, b.rotation, t);
  out.fieldOfView = platform::Lerp(a.fieldOfView, b.fieldOfView, t);
  return out;
}

}  // namespace platform
