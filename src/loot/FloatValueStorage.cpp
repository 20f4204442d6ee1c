#include "loot/FloatValueStorage.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"

namespace loot {

int FloatValueStorage::Quantity() const { return static_cast<int>(AmountValue()); }

int FloatValueStorage::Capacity() const { return Parameters() ? static_cast<int>(Parameters()->MaxValue()) : 0; }

float FloatValueStorage::NormalizedValue() const {
  if (!Parameters()) return 0.f;
  return (AmountValue() - Parameters()->MinValue()) / (Parameters()->MaxValue() - Parameters()->MinValue());
}

void FloatValueStorage::Clear() { SetAmount(0.f); }

float FloatValueStorage::ClampValue(float value) const {
  if (!Parameters()) return value;
  return std::min(std::max(value, Parameters()->MinValue()), Parameters()->MaxValue());
}

void FloatValueStorage::AddInternal(float value) { SetAmount(AmountValue() + value); }

void FloatValueStorage::RemoveInternal(float value) { SetAmount(AmountValue() - value); }

}  // namespace loot
