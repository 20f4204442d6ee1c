#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace world {

// A screen-edge marker that follows a townsperson's anchor point. The positioning on screen
// builds on the anchor kept here.
class GuiMarker : public platform::Behaviour {
  PT_REFLECT(world, GuiMarker)

 public:
  void SetAnchorTransform(platform::Transform* anchor) {
    if (anchorTrans.Get() != anchor) anchorTrans = platform::Ref<platform::Transform>(anchor);
  }
  platform::Transform* AnchorTransform() const { return anchorTrans.Get(); }

  void Fields(platform::FieldVisitor& v) override { v.Field("anchorTrans", anchorTrans); }

 private:
  platform::Ref<platform::Transform> anchorTrans;
};

}  // namespace world
