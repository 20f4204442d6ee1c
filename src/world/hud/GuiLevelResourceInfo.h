#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/hud/GuiLevelResourcesInfo.h"

namespace world {

// One row of the wanted-items list: the item's icon (its background layer in `img`, its
// foreground layer in `imgFg` when the row has one) and the outstanding count.
class GuiLevelResourceInfo : public platform::Behaviour {
  PT_REFLECT(world, GuiLevelResourceInfo)

 public:
  platform::Ref<platform::RectTransform> rectTransform;
  GuiLevelResourcesInfo::ResourceInfo anchoredResInfo;
  platform::Ref<platform::Image> img;
  platform::Ref<platform::Image> imgFg;
  platform::Ref<platform::Text> textLabel;

  void SetAnchoredResInfo(const GuiLevelResourcesInfo::ResourceInfo& info);

  void Fields(platform::FieldVisitor& v) override;
};

}  // namespace world
