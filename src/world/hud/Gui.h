#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "world/hud/GuiLevelResourcesInfo.h"
#include "world/hud/GuiUnlockedDistrict.h"

namespace world {

// The in-game HUD of the town, reachable through Instance: the district banner and the list of
// wanted items, which the world and the townspeople update.
class Gui : public platform::Behaviour {
  PT_REFLECT(world, Gui)

 public:
  static Gui* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  platform::Ref<platform::Canvas> canvas;
  platform::Ref<platform::Transform> safeAreaTransform;
  platform::Ref<GuiUnlockedDistrict> unlockedDistrict;
  platform::Ref<GuiLevelResourcesInfo> resourcesInfo;
  platform::Ref<platform::Text> debugDroppedBoxLabel;

  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static platform::Ref<Gui> _instance;
};

}  // namespace world
