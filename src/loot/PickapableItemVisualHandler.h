#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/ui/Sprite.h"

namespace loot {

// One layer of an item's icon: a sprite ("Sprites/Box") and its tint.
struct ItemIcon {
  platform::AssetRef<platform::Sprite> sprite;
  platform::Color color = platform::Color::White;
  void Fields(platform::FieldVisitor& v) {
    v.Field("sprite", sprite);
    v.Field("color", color);
  }
};

// The item's icon for request bubbles and the wanted-items list: a background and a foreground
// layer, each a sprite and a tint.
class PickapableItemVisualHandler : public platform::Behaviour {
  PT_REFLECT(loot, PickapableItemVisualHandler)

 public:
  ItemIcon iconBg;
  ItemIcon iconFg;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("iconBg", iconBg);
    v.Field("iconFg", iconFg);
  }
};

}  // namespace loot
