#pragma once
#include <string>

#include "platform/data/FieldCodecs.h"

namespace loot {

// How an item looks: its name, its material (a colour text "#RRGGBB", empty for none) and the
// object template spawners copy ("Templates/Items/ParcelBox").
struct ItemData {
  std::string Name;
  std::string Material;
  std::string Template;

  void Fields(platform::FieldVisitor& v) {
    v.Field("Name", Name);
    v.Field("Material", Material);
    v.Field("Template", Template);
  }
};

}  // namespace loot
