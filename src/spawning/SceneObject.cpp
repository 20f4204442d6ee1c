/*
 * Creates scene copies of a template by taking them from the current engine's object pool.
 */
#include "spawning/SceneObject.h"

#include "platform/scene/ObjectPool.h"

namespace spawning {

platform::GameObject* SceneObject::Spawn(const platform::GameObject* prefab, platform::Transform* parent) {
  return Spawn(prefab, DefaultPosition, DefaultRotation, parent);
}

platform::GameObject* SceneObject::Spawn(const platform::GameObject* prefab, platform::Vec3 position,
                                         platform::Quat rotation, platform::Transform* parent) {
  // This is the pool in which Spawner::Start reserves copies, so prewarmed ones are used here.
  return platform::ObjectPool::Of(platform::Engine::Current()).Take(prefab, position, rotation, parent);
}

}  // namespace spawning
