/*
 * Searches the catalogue from front to back by spawner id or model id, and builds items from the
 * entry found. CreateItem resolves the entry, loads its template and takes a copy from the object
 * pool, and then places the copy and gives it the model.
 */
#include "loot/ItemsConfig.h"

#include "foundation/startup/Logging.h"
#include "loot/Loot.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"
#include "platform/text/TextUtil.h"

namespace loot {

// The result points into SpawnableItems, so it must not be kept across a change to that vector.
const ItemsConfig::ItemSpawnPreferences* ItemsConfig::GetSpawnPreferencesBySpawnerId(std::string_view id) const {
  const std::string_view wanted = platform::TrimView(id);
  for (const ItemSpawnPreferences& p : SpawnableItems)
    if (platform::TrimView(p.SpawnerId) == wanted) return &p;
  return nullptr;
}

const ItemsConfig::ItemSpawnPreferences* ItemsConfig::GetSpawnPreferencesByItemId(std::string_view id) const {
  const std::string_view wanted = platform::TrimView(id);
  for (const ItemSpawnPreferences& p : SpawnableItems)
    if (platform::TrimView(p.Model.Id) == wanted) return &p;
  return nullptr;
}

Loot* ItemsConfig::CreateItem(std::string_view itemId, platform::Vec3 position, platform::Transform* parent) const {
  const ItemSpawnPreferences* entry = GetSpawnPreferencesByItemId(itemId);
  if (!entry) {
    foundation::Logging::LogError(std::string(itemId) + " not found in ItemsConfig");
    return nullptr;
  }
  const std::string& path = entry->Model.Data.Template;
  // An empty path skips the load and ends in the same error as a template that fails to load.
  platform::GameObject* prefab = path.empty() ? nullptr : platform::Resources::LoadTemplate(path);
  if (!prefab) {
    foundation::Logging::LogError("Item " + std::string(itemId) + " has no usable template \"" + path +
                                  "\" in ItemsConfig");
    return nullptr;
  }
  platform::Engine& engine = platform::Engine::Current();
  platform::GameObject* copy = platform::ObjectPool::Of(engine).Take(prefab, parent);
  Loot* loot = copy->GetComponent<Loot>();
  if (!loot) {
    foundation::Logging::LogError("Item " + std::string(itemId) + ": template \"" + path + "\" has no Loot component");
    // The copy is already in use at this point and would stay behind as a stray object.
    engine.DestroyImmediate(copy);
    return nullptr;
  }
  copy->transform()->SetPosition(position);
  // A reused copy may still carry the model of its earlier use; this overwrites it.
  ItemInitialization::Init(*loot, entry->Model);
  return loot;
}

}  // namespace loot
