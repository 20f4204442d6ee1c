#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace spawning {

// Where the next copy goes: a world position and rotation, and the parent it is placed under
// (none: the spawner's own default parent).
struct SpawnParameters {
  platform::Vec3 Position{0.f};
  platform::Quat Rotation = platform::QuatIdentity;
  platform::Ref<platform::Transform> Parent;
};

// The world position and rotation of `point` (defaults when it is missing), under `point` itself
// when `parentToPoint`.
inline SpawnParameters ParametersAt(platform::Transform* point, bool parentToPoint) {
  SpawnParameters p;
  if (!point) return p;
  p.Position = point->position();
  p.Rotation = point->rotation();
  if (parentToPoint) p.Parent = platform::Ref<platform::Transform>(point);
  return p;
}

}  // namespace spawning
