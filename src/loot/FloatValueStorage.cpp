/*
 * Changes a float amount and reports it as integers or as a fraction of its range. Adding and
 * removing both end in Change, which refuses NaN and limits the sum before SetAmount takes it. The
 * limits come from Parameters, which may be absent. The codec at the end checks those limits while
 * a record loads.
 */
#include "loot/FloatValueStorage.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/data/Json.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"

namespace loot {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

// Truncated towards zero; beyond the int range the nearest int; not a number 0.
int SaturatedInt(float value) {
  // NaN compares false with everything, so it would slip past both limits into a cast whose result
  // is undefined.
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.f) return INT_MAX;  // 2^31: the first float past INT_MAX
  if (value <= -2147483648.f) return INT_MIN;
  return static_cast<int>(value);
}

std::string Text(float value) {
  char buffer[32];
  // Writes no terminating null, so the string is built from the returned end pointer.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

int FloatValueStorage::Quantity() const { return SaturatedInt(AmountValue()); }

int FloatValueStorage::Capacity() const { return Parameters() ? SaturatedInt(Parameters()->MaxValue()) : 0; }

float FloatValueStorage::NormalizedValue() const {
  if (!Parameters()) return 0.f;
  // In double, so a span wider than the float range does not overflow.
  const double min = Parameters()->MinValue(), max = Parameters()->MaxValue(), amount = AmountValue();
  const double span = max - min;
  // Equal limits would divide by zero below.
  if (!(span > 0.0)) return amount >= max ? 1.f : 0.f;
  // Not clamped: with limits 2 and 10, an amount of 4 gives 0.25 and an amount of 12 gives 1.25.
  return static_cast<float>((amount - min) / span);
}

void FloatValueStorage::Clear() { SetAmount(0.f); }

float FloatValueStorage::ClampValue(float value) const {
  if (!Parameters()) return value;
  // NaN would pass through both comparisons below unchanged, so it becomes the minimum here.
  if (std::isnan(value)) return Parameters()->MinValue();
  return std::min(std::max(value, Parameters()->MinValue()), Parameters()->MaxValue());
}

void FloatValueStorage::AddInternal(float value) { Change(value); }

void FloatValueStorage::RemoveInternal(float value) { Change(-value); }

void FloatValueStorage::Change(float delta) {
  if (std::isnan(delta)) {
    platform::Log::Error(DescribeForLog() + ": refused a change that is not a number; the amount stays " +
                         Text(AmountValue()));
    return;
  }
  // With a finite amount and a delta that is a number, the sum may be infinite but not NaN, so one
  // clamp is enough to keep it finite.
  SetAmount(std::clamp(AmountValue() + delta, -kLargest, kLargest));
}

}  // namespace loot

void platform::FieldCodec<loot::FloatStorageParameters>::FromJson(loot::FloatStorageParameters& v,
                                                                  const platform::Json& j, platform::LoadContext& c) {
  platform::LoadFields(v, j, c, "record");
  auto fail = [&](std::string_view field, const std::string& what) {
    c.PushField(field);
    c.Fail(what);
  };
  const std::pair<std::string_view, float> numbers[] = {
      {"_initialValue", v._initialValue}, {"_minValue", v._minValue}, {"_maxValue", v._maxValue}};
  // The message quotes the number from the JSON, because the float no longer holds it.
  for (const auto& [field, value] : numbers)
    if (!std::isfinite(value)) fail(field, j.at(std::string(field)).dump() + " is beyond what a float holds (±3.4e38)");
  // Equal limits are accepted; NormalizedValue has its own branch for them.
  if (v._maxValue < v._minValue)
    fail("_maxValue", "the maximum " + loot::Text(v._maxValue) + " is below the minimum " + loot::Text(v._minValue));
}
