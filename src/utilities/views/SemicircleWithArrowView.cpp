#include "utilities/views/SemicircleWithArrowView.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"

namespace utilities {

void SemicircleWithArrowView::SetArrow(platform::Transform* arrow) {
  _arrow = platform::Ref<platform::Transform>(arrow);
  _hasInitialAngles = false;
  TakeInitialAngles();
}

void SemicircleWithArrowView::Awake() { TakeInitialAngles(); }

void SemicircleWithArrowView::TakeInitialAngles() {
  if (_hasInitialAngles || !_arrow) return;
  _initialAngles = _arrow->localEulerAngles();
  _hasInitialAngles = true;
}

void SemicircleWithArrowView::InternalSetValue(float value) {
  if (!_arrow) return;
  TakeInitialAngles();
  // A lerp with its parameter clamped: values past the processor's range stop at the ends.
  const float t = std::clamp(value, 0.f, 1.f);
  const float from = _initialAngles.z + _maximumAngle;
  const float to = _initialAngles.z - _maximumAngle;
  const platform::Vec3 current = _arrow->localEulerAngles();
  _arrow->SetLocalEulerAngles({current.x, current.y, from + (to - from) * t});
}

void SemicircleWithArrowView::Fields(platform::FieldVisitor& v) {
  DirectionalFloatView::Fields(v);
  v.Field("_arrow", _arrow);
  v.Field("_maximumAngle", _maximumAngle);
  // Listed so dumps show it; a new view (or a copy) takes it from its arrow again.
  v.Field("_initialAngles", _initialAngles);
}

}  // namespace utilities
