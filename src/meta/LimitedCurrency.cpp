/*
 * Caps a written count at _maxCount before Currency::SetCount handles it: with a maximum of 10,
 * writing 25 passes on 10.
 */
#include "meta/LimitedCurrency.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"

namespace meta {

void LimitedCurrency::SetCount(std::int64_t value) { Currency::SetCount(std::min(value, _maxCount)); }

void LimitedCurrency::Fields(platform::FieldVisitor& v) {
  Currency::Fields(v);
  v.Field("MaxCount", _maxCount);
}

}  // namespace meta
