#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class VirtualCamera;

// A component next to a VirtualCamera that adjusts its state after the body stage (position)
// and before the aim stage, while the extension is enabled (e.g. pin the camera's height).
class VirtualCameraExtension : public Behaviour {
 public:
  virtual void PostBody(VirtualCamera& vcam, Vec3& position, float deltaTime) = 0;
};

}  // namespace platform
