#pragma once
#include "platform/math/Math.h"
#include "platform/ui/UIEvents.h"

namespace platform {

// Something the UI pass draws on a canvas: images and texts. It is also a pointer target while
// raycastTarget is set. Its colour is multiplied by the alpha of the canvas groups above it.
class Graphic : public UIRaycastTarget {
  PT_REFLECT(platform, Graphic)

 public:
  Color color = Color::White;

  void SetColor(Color c) { color = c; }
  // Colour with the canvas groups' alpha applied: what is drawn.
  Color EffectiveColor() const;

  void Fields(FieldVisitor& v) override;
};

}  // namespace platform
