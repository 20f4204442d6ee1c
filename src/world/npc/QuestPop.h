#pragma once
#include "loot/PickapableItemVisualHandler.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Image.h"
#include "utilities/views/RangeView.h"
#include "world/stages/ProcScaleChanger.h"

namespace world {

// The request bubble over a townsperson: the requested item's icon (a background and a
// foreground image) and the "n/m" progress.
class QuestPop : public platform::Behaviour {
  PT_REFLECT(world, QuestPop)

 public:
  platform::Ref<ProcScaleChanger> procScaleChanger;

  // For each layer: with a source sprite, the image is shown with its sprite and colour;
  // without one (or without a source) the image is hidden.
  void SetIconBgAndFg(const loot::ItemIcon* bgTex, const loot::ItemIcon* fgTex);
  void UpdateProgress(int current, int full);

  void Fields(platform::FieldVisitor& v) override;

 private:
  static void CopyIcon(const loot::ItemIcon* source, platform::Image* target);

  platform::Ref<utilities::RangeView> _rangeView;
  platform::Ref<platform::Image> iconBgSpr;
  platform::Ref<platform::Image> iconFgSpr;
};

}  // namespace world
