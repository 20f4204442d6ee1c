#pragma once
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"

namespace spawning {

// Makes copies of object templates in the scene, reusing copies destroyed before (platform::ObjectPool).
class SceneObject {
 public:
  static constexpr platform::Vec3 DefaultPosition{0.f, 0.f, 0.f};
  static constexpr platform::Quat DefaultRotation = platform::QuatIdentity;

  // A copy at the default position and rotation.
  static platform::GameObject* Spawn(const platform::GameObject* prefab, platform::Transform* parent = nullptr);
  // A copy at that world position and rotation, a child of `parent` (or a scene root without one).
  static platform::GameObject* Spawn(const platform::GameObject* prefab, platform::Vec3 position,
                                     platform::Quat rotation, platform::Transform* parent = nullptr);
};

}  // namespace spawning
