#include "world/hud/Gui.h"

#include "platform/data/TypeRegistry.h"
#include "world/hud/GuiMarker.h"

namespace world {

platform::Ref<Gui> Gui::_instance;

void Gui::Awake() { _instance = platform::Ref<Gui>(this); }

void Gui::Fields(platform::FieldVisitor& v) {
  v.Field("canvas", canvas);
  v.Field("safeAreaTransform", safeAreaTransform);
  v.Field("unlockedDistrict", unlockedDistrict);
  v.Field("resourcesInfo", resourcesInfo);
  v.Field("debugDroppedBoxLabel", debugDroppedBoxLabel);
}

}  // namespace world
