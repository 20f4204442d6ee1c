#pragma once
#include "platform/scene/Object.h"

namespace utilities {

// Maps a raw value into the range a float view shows. Held by views as a typed value
// (platform::Poly<FloatProcessor>), so data picks the kind: { "type": "NormalizeFloat", "_min": 2 }.
class FloatProcessor : public platform::Reflected {
 public:
  virtual float MinValue() const = 0;
  virtual float MaxValue() const = 0;
  virtual float ProcessValue(float value) const = 0;
};

// The value clamped to [0, 1].
class Clamp01Float : public FloatProcessor {
  PT_REFLECT(utilities, Clamp01Float)

 public:
  float MinValue() const override { return 0.f; }
  float MaxValue() const override { return 1.f; }
  float ProcessValue(float value) const override;
};

// A processor working on the range [_min, _max] given in data.
class RangedFloatProcessor : public FloatProcessor {
 public:
  RangedFloatProcessor() = default;
  RangedFloatProcessor(float min, float max) : _min(min), _max(max) {}

  float MinValue() const override { return _min; }
  float MaxValue() const override { return _max; }
  void Fields(platform::FieldVisitor& v) override;

 protected:
  float _min = 0.f;
  float _max = 1.f;
};

// The value clamped to [_min, _max].
class ClampFloatInRange : public RangedFloatProcessor {
  PT_REFLECT(utilities, ClampFloatInRange)

 public:
  using RangedFloatProcessor::RangedFloatProcessor;
  float ProcessValue(float value) const override;
};

// The value's position in [_min, _max] as a fraction: _min gives 0, _max gives 1, and values
// outside the range go past either end. An empty range (_min == _max) gives 0, not a NaN that
// would poison a fill or a rotation.
class NormalizeFloat : public RangedFloatProcessor {
  PT_REFLECT(utilities, NormalizeFloat)

 public:
  using RangedFloatProcessor::RangedFloatProcessor;
  float ProcessValue(float value) const override;
};

}  // namespace utilities
