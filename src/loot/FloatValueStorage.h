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
// Remove move it freely). It never reports full or empty through the storage flags. The amount is
// always a finite number: a value that is not a number is refused (logged), an infinite one or an
// overflowing sum stops at the largest float. Quantity and Capacity count the amount and the
// maximum truncated towards zero, as the nearest int when they lie beyond the int range.
class FloatValueStorage : public ValueStorage<float> {
  PT_REFLECT(loot, FloatValueStorage)

 public:
  int Quantity() const override;
  int Capacity() const override;
  // Where the amount lies from the minimum (0) to the maximum (1); with the minimum equal to the
  // maximum, 1 at or above it and 0 below.
  float NormalizedValue() const override;
  // Sets the amount to zero (not the minimum), without storage callbacks.
  void Clear() override;

 protected:
  void OnInit() override {}
  float ClampValue(float value) const override;
  void AddInternal(float value) override;
  void RemoveInternal(float value) override;

 private:
  void Change(float delta);
};

}  // namespace loot

// Data whose numbers a float cannot hold (beyond ±3.4e38) or whose maximum is below its minimum
// fails to load, naming the field.
template <>
struct platform::FieldCodec<loot::FloatStorageParameters> : loot::RecordCodec<loot::FloatStorageParameters> {
  static void FromJson(loot::FloatStorageParameters& v, const platform::Json& j, platform::LoadContext& c);
};
