/*
 * Works the placement out afresh on each call, so a moved root or camera shows in the next result.
 */
#include "spawning/TopScreenSpawnPointProvider.h"

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"

namespace spawning {

SpawnParameters TopScreenSpawnPointProvider::GetParameters() {
  SpawnParameters p;
  platform::Transform* root = _root.Get();
  if (!root) {
    platform::Log::Error("TopScreenSpawnPointProvider: the root is not set");
    return p;
  }
  const platform::Vec3 base = root->position();
  float top = base.y;
  platform::Camera* camera = _camera ? _camera.Get() : platform::Camera::main();
  // Viewport y runs from 0 at the bottom edge to 1 at the top.
  if (camera) top = camera->ViewportToWorldPoint(platform::Vec3(0.f, 1.f, camera->nearClipPlane)).y;
  p.Position = platform::Vec3(base.x, top - _offset, base.z);
  return p;
}

}  // namespace spawning
