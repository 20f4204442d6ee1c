/*
 * Copies template objects into the scene, given either the template itself or its path. The path
 * overload resolves the template and hands it to the other one, which asks the current engine to
 * instantiate it. The component's fields hold paths only; the creation calls are static and work
 * without an instance.
 */
#include "utilities/PrefabsCreator.h"

#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace utilities {

platform::Ref<PrefabsCreator> PrefabsCreator::_instance;

// A later Awake replaces the earlier instance, so the last component to wake is the one returned.
void PrefabsCreator::Awake() { _instance = platform::Ref<PrefabsCreator>(this); }

void PrefabsCreator::Fields(platform::FieldVisitor& v) {
  v.Field("guiMarkerPrefab", guiMarkerPrefab);
  v.Field("guiLevelResourceInfo", guiLevelResourceInfo);
  v.Field("runnerFloorBlockPrefab", runnerFloorBlockPrefab);
  v.Field("constructableBuildingPrefab", constructableBuildingPrefab);
  v.Field("destroyableBuildingPrefab", destroyableBuildingPrefab);
}

platform::GameObject* PrefabsCreator::CreatePrefab(const platform::GameObject* prefab, platform::Transform* parent) {
  if (!prefab) {
    platform::Log::Error("PrefabsCreator.CreatePrefab: no template given");
    return nullptr;
  }
  return platform::Engine::Current().Instantiate(prefab, parent);
}

platform::GameObject* PrefabsCreator::CreatePrefab(std::string_view path, platform::Transform* parent) {
  platform::GameObject* prefab = Template(path);
  // Checked here as well as in the other overload so that the error can name the path.
  if (!prefab) {
    platform::Log::Error("PrefabsCreator.CreatePrefab: template \"" + std::string(path) + "\" not found");
    return nullptr;
  }
  return CreatePrefab(prefab, parent);
}

platform::GameObject* PrefabsCreator::Template(std::string_view path) {
  return path.empty() ? nullptr : platform::Resources::LoadTemplate(path);
}

}  // namespace utilities
