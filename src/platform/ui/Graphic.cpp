/*
 * Combines a graphic's own colour with the fading of its canvas groups at each call, leaving the
 * stored colour unchanged.
 */
#include "platform/ui/Graphic.h"

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

Color Graphic::EffectiveColor() const {
  Color c = color;
  c.a *= CanvasGroup::EffectiveAlpha(gameObject());
  return c;
}

void Graphic::Fields(FieldVisitor& v) {
  UIRaycastTarget::Fields(v);
  v.Field("color", color);
}

}  // namespace platform
