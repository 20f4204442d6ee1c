/*
 * Gives integer and float statistics one interface in double. Each getter and setter names a pair
 * of fields, and Read or Write uses the one that fits Type, leaving the other untouched.
 */
#include "meta/tracking/VariableData.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace meta {
namespace {
// Cuts the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. NaN and values out of range are
// handled before the cast, which would be undefined behaviour for them.
std::int64_t TruncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775807.0;  // rounds to 2^63
  // The comparison includes equality because 2^63 is already one more than the largest int64.
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}
}  // namespace

double VariableData::Read(std::int64_t intValue, float floatValue) const {
  switch (Type) {
    case TrackingVariableType::Int:
      // A double holds whole numbers exactly only up to 2^53; larger counts may be rounded.
      return static_cast<double>(intValue);
    case TrackingVariableType::Float:
      return floatValue;
  }
  // Reached when Type holds a number that matches neither case.
  throw std::out_of_range("statistic \"" + Key + "\" has an unknown Type " + std::to_string(static_cast<int>(Type)));
}

void VariableData::Write(std::int64_t& intValue, float& floatValue, double value) {
  switch (Type) {
    case TrackingVariableType::Int:
      intValue = TruncateToInt64(value);
      return;
    case TrackingVariableType::Float:
      floatValue = static_cast<float>(value);
      return;
  }
  throw std::out_of_range("statistic \"" + Key + "\" has an unknown Type " + std::to_string(static_cast<int>(Type)));
}

double VariableData::MaxValue() const { return Read(MaxIntValue, MaxFloatValue); }
double VariableData::CurrentValue() const { return Read(CurrentIntValue, CurrentFloatValue); }
double VariableData::AddValue() const { return Read(AddIntValue, AddFloatValue); }
double VariableData::ReducedValue() const { return Read(ReducedIntValue, ReducedFloatValue); }
void VariableData::SetMaxValue(double value) { Write(MaxIntValue, MaxFloatValue, value); }
void VariableData::SetCurrentValue(double value) { Write(CurrentIntValue, CurrentFloatValue, value); }
void VariableData::SetAddValue(double value) { Write(AddIntValue, AddFloatValue, value); }
void VariableData::SetReducedValue(double value) { Write(ReducedIntValue, ReducedFloatValue, value); }

}  // namespace meta
