/*
 * Writes the processed float as text, skipping the write without a text component; mapping and
 * change events come from FloatView.
 */
#include "utilities/views/FloatTextView.h"

#include "platform/data/TypeRegistry.h"
#include "utilities/views/ViewText.h"

namespace utilities {

void FloatTextView::InternalSetValue(float value) {
  if (_textComponent) _textComponent->SetText(ViewFloatText(value));
}

void FloatTextView::Fields(platform::FieldVisitor& v) {
  FloatView::Fields(v);
  v.Field("_textComponent", _textComponent);
}

}  // namespace utilities
