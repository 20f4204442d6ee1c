#pragma once
#include <cstdint>
#include <string>

#include "platform/data/FieldCodecs.h"
#include "platform/data/FieldVisitor.h"

namespace meta {

// Which half of a statistic is live. Stored as its number.
enum class TrackingVariableType : int { Int = 0, Float = 1 };

// One statistic: its current value, the highest value seen, the total of all increases and the
// total of all decreases (a positive magnitude). Saved as JSON under "Analytics." + Key. The
// integer half are 64-bit counters whose sums stop at the limits instead of wrapping.
struct VariableData {
  std::string Key;
  TrackingVariableType Type = TrackingVariableType::Int;
  std::int64_t MaxIntValue = 0;
  std::int64_t CurrentIntValue = 0;
  std::int64_t AddIntValue = 0;
  std::int64_t ReducedIntValue = 0;
  float MaxFloatValue = 0.f;
  float CurrentFloatValue = 0.f;
  float AddFloatValue = 0.f;
  float ReducedFloatValue = 0.f;

  // The live half as floats. Writing an integer statistic truncates toward zero (clamped to the
  // 64-bit range, NaN as 0). A Type other than Int or Float throws std::out_of_range.
  double MaxValue() const;
  double CurrentValue() const;
  double AddValue() const;
  double ReducedValue() const;
  void SetMaxValue(double value);
  void SetCurrentValue(double value);
  void SetAddValue(double value);
  void SetReducedValue(double value);

  void Fields(platform::FieldVisitor& v) {
    v.Field("Key", Key);
    v.Field("Type", Type);
    v.Field("MaxIntValue", MaxIntValue);
    v.Field("CurrentIntValue", CurrentIntValue);
    v.Field("AddIntValue", AddIntValue);
    v.Field("ReducedIntValue", ReducedIntValue);
    v.Field("MaxFloatValue", MaxFloatValue);
    v.Field("CurrentFloatValue", CurrentFloatValue);
    v.Field("AddFloatValue", AddFloatValue);
    v.Field("ReducedFloatValue", ReducedFloatValue);
  }

 private:
  double Read(std::int64_t intValue, float floatValue) const;
  void Write(std::int64_t& intValue, float& floatValue, double value);
};

}  // namespace meta
