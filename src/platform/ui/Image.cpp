/*
 * Passes an image's settings to a field visitor and fits its rectangle to its sprite.
 */
#include "platform/ui/Image.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  // With both anchors at one point the size delta is the whole size; with spread anchors it would
  // be added to the span between them.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(sprite->size());
}

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("sprite", sprite);
  v.Field("imageType", type);  // "type" names the component in data
  v.Field("fillMethod", fillMethod);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillAmount", fillAmount);
  v.Field("fillClockwise", fillClockwise);
  v.Field("fillCenter", fillCenter);
  v.Field("preserveAspect", preserveAspect);
}

}  // namespace platform
