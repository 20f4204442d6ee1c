#include "utilities/views/FloatProcessor.h"

#include <algorithm>

#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"

namespace utilities {

float Clamp01Float::ProcessValue(float value) const { return std::clamp(value, 0.f, 1.f); }

float ClampFloatInRange::ProcessValue(float value) const {
  // A reversed range is read as written: max wins over min, as a plain min/max pair would do.
  return std::min(std::max(value, _min), _max);
}

float NormalizeFloat::ProcessValue(float value) const {
  const float span = _max - _min;
  if (span == 0.f) return 0.f;
  return (value - _min) / span;
}

void RangedFloatProcessor::Fields(platform::FieldVisitor& v) {
  v.Field("_min", _min);
  v.Field("_max", _max);
}

}  // namespace utilities
