#pragma once
#include <string>

#include "platform/data/AssetRef.h"
#include "platform/data/FieldCodecs.h"
#include "platform/math/Math.h"
#include "platform/ui/Sprite.h"

namespace meta::shop {

// How a shop item is shown: its name, icon and colours. The texts the player reads live here,
// in the item's data.
struct ProductVisualInfo {
  std::string Name;
  // The string table key of the name, shown instead of Name when set.
  std::string NameKey;
  platform::AssetRef<platform::Sprite> Icon;
  platform::Color backgroundColor = platform::Color::White;
  bool needDescription = false;
  std::string description;

  void Fields(platform::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("NameKey", NameKey);
    v.Field("Icon", Icon);
    v.Field("backgroundColor", backgroundColor);
    v.Field("needDescription", needDescription);
    v.Field("description", description);
  }
};

}  // namespace meta::shop
