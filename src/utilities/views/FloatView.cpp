/*
 * Passes a float through a fixed sequence: PrepareValue maps it, InternalSetValue shows it, and
 * OnValueChanged reports the mapped number. Subclasses replace single steps, and Clear takes the
 * same path with 0.
 */
#include "utilities/views/FloatView.h"

#include <memory>

#include "platform/data/TypeRegistry.h"

namespace utilities {

FloatView::FloatView() : Processor(std::make_unique<Clamp01Float>()) {}

void FloatView::SetValue(float value) {
  const float prepared = PrepareValue(value);
  InternalSetValue(prepared);
  OnValueChanged(prepared);
}

void FloatView::Clear() { SetValue(0.f); }

void FloatView::OnValueChanged(float value) { Events._onValueChanged.Invoke(value); }

float FloatView::PrepareValue(float value) { return Process(value); }

float FloatView::Process(float value) const { return Processor ? Processor->ProcessValue(value) : value; }

void FloatView::Fields(platform::FieldVisitor& v) {
  ViewBase::Fields(v);
  v.Field("Processor", Processor);
  v.Field("Events", Events);
}

float DirectionalFloatView::PrepareValue(float value) {
  // With the default clamp to 0..1, 0.3 becomes 0.7, while 1.2 becomes -0.2 and is then clamped to
  // 0. Without a processor there is no maximum, so the flag has no effect.
  if (_invertDirection && Processor) value = Processor->MaxValue() - value;
  return Process(value);
}

void DirectionalFloatView::Fields(platform::FieldVisitor& v) {
  FloatView::Fields(v);
  v.Field("_invertDirection", _invertDirection);
}

}  // namespace utilities
