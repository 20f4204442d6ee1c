#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "world/hud/GuiLevelResourcesInfo.h"
#include "world/hud/GuiMarkersManipulator.h"
#include "world/hud/GuiUnlockedDistrict.h"

namespace world {

// The in-game HUD of the town, reachable through Instance: the district banner, the list of
// wanted items, the townspeople's screen-edge markers (rebuilt after every level generation)
// and a debug label with every stage's delivery counter.
class Gui : public platform::Behaviour {
  PT_REFLECT(world, Gui)

 public:
  static Gui* Instance() { return _instance.Get(); }
  static void ResetStatics() { _instance.Reset(); }

  platform::Ref<platform::Canvas> canvas;
  platform::Ref<platform::Transform> safeAreaTransform;
  platform::Ref<GuiMarkersManipulator> markersManipulator;
  platform::Ref<GuiUnlockedDistrict> unlockedDistrict;
  platform::Ref<GuiLevelResourcesInfo> resourcesInfo;
  platform::Ref<platform::Text> debugDroppedBoxLabel;

  // "Stage i : dropped / threshold" per line for the world's stages in order (i from 1).
  static void DescribeStages(std::string& out);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  static platform::Ref<Gui> _instance;
  std::string _debugText;
};

}  // namespace world
