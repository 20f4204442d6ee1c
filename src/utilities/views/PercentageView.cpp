/*
 * Turns the processed fraction into percent text; the default clamp has already run, so an input
 * of 1.5 reads 100 with the postfix.
 */
#include "utilities/views/PercentageView.h"

#include "platform/data/TypeRegistry.h"
#include "utilities/views/ViewText.h"

namespace utilities {

void PercentageView::InternalSetValue(float value) {
  if (_textComponent) _textComponent->SetText(ViewFloatText(value * 100.f) + _postfix);
}

void PercentageView::Fields(platform::FieldVisitor& v) {
  FloatView::Fields(v);
  v.Field("_textComponent", _textComponent);
  v.Field("_postfix", _postfix);
}

}  // namespace utilities
