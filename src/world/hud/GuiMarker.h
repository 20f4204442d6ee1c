#pragma once
#include "platform/camera/Camera.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "world/stages/ProcScaleChanger.h"

namespace world {

class NpcUnit;

// A screen-edge marker that follows a townsperson's anchor point every frame: on screen it sits
// over the point, off screen it is held at the nearest edge (a point behind the camera goes to
// the edge on its side, never mirrored). The icon shows only while its townsperson is active, in
// an open district and has an unfinished request; with isShowOnlyOutOfScreen also only while the
// point is off screen. A marker whose townsperson is destroyed destroys itself.
class GuiMarker : public platform::Behaviour {
  PT_REFLECT(world, GuiMarker)

 public:
  platform::Ref<platform::RectTransform> rectTransform;
  platform::Ref<platform::Transform> iconsHolder;
  platform::Ref<platform::Transform> currentIconTrans;
  platform::Ref<ProcScaleChanger> procScaleChanger;
  float horizontalLimitOffset = 20.f;
  float verticalLimitOffset = 70.f;
  bool isShowOnlyOutOfScreen = false;
  bool isDestroyed = false;

  void SetAnchorTransform(platform::Transform* anchor) {
    if (anchorTrans.Get() != anchor) anchorTrans = platform::Ref<platform::Transform>(anchor);
  }
  platform::Transform* AnchorTransform() const { return anchorTrans.Get(); }
  void SetOwner(NpcUnit* unit);
  NpcUnit* Owner() const { return _owner.Get(); }
  // It had a townsperson and that townsperson is gone.
  bool HasLostOwner() const { return _hasOwner && !_owner; }

  void Show();
  void Hide();
  void HideAllIcons();
  void DestroyMarker();

  // Where a world point lands on the screen seen through `camera`, relative to the screen centre
  // in canvas units (canvas scale factor `scale`), kept `margin` screen pixels inside the edges.
  // `onScreen` tells whether it was within those limits before clamping.
  static platform::Vec2 EdgePosition(const platform::Camera& camera, platform::Vec3 world, float scale,
                                     platform::Vec2 margin, bool* onScreen = nullptr);

  void LateUpdate() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool OwnerWantsItems() const;

  platform::Ref<platform::Transform> anchorTrans;
  platform::Ref<NpcUnit> _owner;
  bool _hasOwner = false;
};

}  // namespace world
