#pragma once
#include "loot/RecordCodec.h"
#include "loot/ValueStorage.h"

namespace loot {

class FloatStorageParameters final : public ValueStorageParameters<float> {
 public:
  float InitialValue() const override { return _initialValue; }
  float MinValue() const override { return _minValue; }
  float MaxValue() const override { return _maxValue; }

  void Fields(platform::FieldVisitor& v) {
    v.Field("_initialValue", _initialValue);
    v.Field("_minValue", _minValue);
    v.Field("_maxValue", _maxValue);
  }

  float _initialValue = 1.f;
  float _minValue = 0.f;
  float _maxValue = 1.f;
};

// A numeric amount between a minimum and a maximum (clamped by SetValueInternal only; Add and
// Remove move it freely). It never reports full or empty through the storage flags.
class FloatValueStorage : public ValueStorage<float> {
  PT_REFLECT(loot, FloatValueStorage)

 public:
  int Quantity() const override;
  int Capacity() const override;
  float NormalizedValue() const override;
  // Sets the amount to zero (not the minimum), without storage callbacks.
  void Clear() override;

 protected:
  void OnInit() override {}
  float ClampValue(float value) const override;
  void AddInternal(float value) override;
  void RemoveInternal(float value) override;
};

}  // namespace loot

template <>
struct platform::FieldCodec<loot::FloatStorageParameters> : loot::RecordCodec<loot::FloatStorageParameters> {};
