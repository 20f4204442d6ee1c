/*
 * Hands a text's settings to a field visitor, after those of the Graphic base. The strings are the
 * names the visitor sees, so they must stay in step with whatever data uses them.
 */
#include "platform/ui/Text.h"

#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"

namespace platform {

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("text", text);
  v.Field("key", key);
  v.Field("fontSize", fontSize);
  v.Field("fontStyle", fontStyle);
  v.Field("alignment", alignment);
  v.Field("lineSpacing", lineSpacing);
  v.Field("horizontalOverflow", horizontalOverflow);
  v.Field("verticalOverflow", verticalOverflow);
  v.Field("bestFit", bestFit);
  v.Field("resizeTextMinSize", resizeTextMinSize);
  v.Field("resizeTextMaxSize", resizeTextMaxSize);
  v.Field("outlineColor", outlineColor);
  v.Field("outlineWidth", outlineWidth);
}

}  // namespace platform
