/*
 * Passes each value the base view hands over to a slider; with no slider set, nothing happens.
 */
#include "utilities/views/SliderView.h"

#include "platform/data/TypeRegistry.h"

namespace utilities {

void SliderView::InternalSetValue(float value) {
  if (_slider) _slider->SetValue(value);
}

void SliderView::Fields(platform::FieldVisitor& v) {
  DirectionalFloatView::Fields(v);
  v.Field("_slider", _slider);
}

}  // namespace utilities
