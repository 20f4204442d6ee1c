/*
 * Makes copies, lists them in the container and announces them to its callbacks. Start reserves
 * pool copies for the container's templates, and OnDestroy gives those reservations back. Spawn
 * does not check whether the container is full; SpawnControl does that before calling it. Clear
 * destroys the listed copies and resets the count.
 */
#include "spawning/Spawner.h"

#include <algorithm>

#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"
#include "spawning/SceneObject.h"

namespace spawning {

void Spawner::Awake() {
  // Without a parent set in data, copies go under the spawner's own object.
  if (!Parent) Parent = platform::Ref<platform::Transform>(transform());
  Container();
}

SpawnContainer* Spawner::Container() {
  // Searched again at each call until a container is found, so one added later is picked up.
  if (!_container) {
    if (SpawnContainer* own = GetComponent<SpawnContainer>()) _container = platform::Ref<SpawnContainer>(own);
  }
  return _container.Get();
}

void Spawner::Start() {
  SpawnContainer* container = Container();
  if (_prewarm <= 0 || !container) return;
  platform::ObjectPool& pool = platform::ObjectPool::Of(platform::Engine::Current());
  for (const std::string& path : container->Templates) {
    if (const platform::GameObject* prefab = platform::Resources::LoadTemplate(path)) {
      // The reservation is per list entry: a _prewarm of 5 with 3 loadable templates reserves 5 of
      // each. A path listed twice is reserved twice, and released twice in OnDestroy.
      pool.Reserve(prefab, _prewarm);
      _reserved.push_back(prefab);
    }
  }
}

void Spawner::OnDestroy() {
  if (_reserved.empty()) return;
  platform::ObjectPool& pool = platform::ObjectPool::Of(platform::Engine::Current());
  // Uses the current _prewarm, so the value must be the same as in Start for the amounts to match.
  // Clearing the list afterwards keeps a second call from releasing again.
  for (const platform::GameObject* prefab : _reserved) pool.Release(prefab, _prewarm);
  _reserved.clear();
}

platform::GameObject* Spawner::Spawn(const platform::GameObject* prefab, const SpawnParameters& parameters) {
  if (!prefab) return nullptr;
  platform::Transform* parent = parameters.Parent ? parameters.Parent.Get() : Parent.Get();
  platform::GameObject* copy = SceneObject::Spawn(prefab, parameters.Position, parameters.Rotation, parent);
  // Recorded before the callbacks run, so a listener that reads the container finds the new copy
  // listed and counted.
  if (SpawnContainer* container = Container()) container->Record(copy);
  _callbacks.Spawned.Invoke(copy);
  return copy;
}

platform::GameObject* Spawner::Spawn(const platform::GameObject* prefab, platform::Vec3 position,
                                     platform::Quat rotation) {
  // Parent stays unset here, so the spawner's own Parent is used.
  SpawnParameters parameters;
  parameters.Position = position;
  parameters.Rotation = rotation;
  return Spawn(prefab, parameters);
}

void Spawner::Clear() {
  SpawnContainer* container = Container();
  if (!container) return;
  // Removes entries whose copy is already gone, so that Destroy below is called for live objects.
  // They need not be added to _dropped, as ClearInstances sets it to 0.
  std::erase_if(container->Instances, [](const platform::Ref<platform::GameObject>& r) { return !r; });
  platform::Engine& engine = platform::Engine::Current();
  for (const auto& instance : container->Instances) engine.Destroy(instance.Get());
  // Comes after the loop, which still reads the list. With Count() back at 0, a limited container
  // with a positive Capacity has room again.
  container->ClearInstances();
}

void Spawner::Fields(platform::FieldVisitor& v) {
  v.Field("Parent", Parent);
  v.Field("Container", _container);
  v.Field("Callbacks", _callbacks);
  v.FieldNotNegative("_prewarm", _prewarm);
}

}  // namespace spawning
