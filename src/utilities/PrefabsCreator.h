#pragma once
#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace utilities {

// Holds the object templates shared by many parts of the game, by template path
// ("Templates/GuiMarker"), and makes copies of them. Registers itself as Instance when created.
class PrefabsCreator : public platform::Behaviour {
  PT_REFLECT(utilities, PrefabsCreator)

 public:
  std::string guiMarkerPrefab;
  std::string guiLevelResourceInfo;
  std::string runnerFloorBlockPrefab;
  std::string constructableBuildingPrefab;
  std::string destroyableBuildingPrefab;

  static PrefabsCreator* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

  // A new copy of `prefab` under `parent`, or at the scene's top level without a parent.
  // Null (with an error logged) when the template is missing.
  static platform::GameObject* CreatePrefab(const platform::GameObject* prefab, platform::Transform* parent = nullptr);
  // Same, for the template at `path`.
  static platform::GameObject* CreatePrefab(std::string_view path, platform::Transform* parent = nullptr);
  // The template object at `path` (loaded once, shared); null when missing.
  static platform::GameObject* Template(std::string_view path);

 private:
  static platform::Ref<PrefabsCreator> _instance;
};

}  // namespace utilities
