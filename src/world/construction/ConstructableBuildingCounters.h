#pragma once
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace world {

class ConstructableBuilding;

// The progress over a construction site, "3 / 8": elements built (or, on a demolition site,
// removed) out of all, beside the icon of the item the site takes; hidden once the work is done.
class ConstructableBuildingCounters : public platform::Behaviour {
  PT_REFLECT(world, ConstructableBuildingCounters)

 public:
  static constexpr std::string_view kSeparator = " / ";

  platform::Ref<ConstructableBuilding> constructableBuilding;
  platform::Ref<platform::Transform> buildCounterHolderTrans;
  platform::Ref<platform::Text> buildCounterLabelText;
  bool isNeedCheckConstructableBuilder = true;
  // Optional: show the icon of the item kind the site's receiver asks for.
  platform::Ref<platform::Image> wantedIconBg;
  platform::Ref<platform::Image> wantedIconFg;

  void SetIsNeedCheckConstructableBuilder(bool b) { isNeedCheckConstructableBuilder = b; }

  void Start() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void SetHolderActive(bool active);
  void ShowWantedIcon();

  // What the label shows, so it is written only when it changes.
  int _shownCount = -1;
  int _shownTotal = -1;
};

}  // namespace world
