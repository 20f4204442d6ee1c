#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "loot/ItemModel.h"
#include "platform/math/Math.h"

namespace platform {
class Transform;
}

namespace loot {

class Loot;

// The item catalogue: which spawner makes which item model, and how often.
class ItemsConfig : public foundation::ObjectConfig {
  PT_REFLECT(loot, ItemsConfig)

 public:
  struct ItemSpawnPreferences {
    std::string SpawnerId;
    ItemModel Model;
    float Interval = 0.5f;
    void Fields(platform::FieldVisitor& v) {
      v.Field("SpawnerId", SpawnerId);
      v.Field("Model", Model);
      v.FieldNotNegative("Interval", Interval);
    }
  };

  std::vector<ItemSpawnPreferences> SpawnableItems;

  // The first entry whose spawner id equals `id`, both with surrounding white space removed;
  // null when none does.
  const ItemSpawnPreferences* GetSpawnPreferencesBySpawnerId(std::string_view id) const;
  // The first entry whose model id equals `id`, both trimmed; null when none does.
  const ItemSpawnPreferences* GetSpawnPreferencesByItemId(std::string_view id) const;

  // A new item of catalogue kind `itemId`: a copy of its template (platform::ObjectPool reuses
  // items destroyed before) at `position` (under `parent` when given) whose Loot holds a copy of
  // the catalogue model. Null, with one error line naming the id, when the id is not in the
  // catalogue or its template is missing or has no Loot.
  Loot* CreateItem(std::string_view itemId, platform::Vec3 position, platform::Transform* parent = nullptr) const;

  static ItemsConfig* Get() { return GetConfig<ItemsConfig>(); }

  void Fields(platform::FieldVisitor& v) override { v.Field("SpawnableItems", SpawnableItems); }
};

}  // namespace loot
