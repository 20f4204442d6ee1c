/*
 * Keeps the count in memory, filled from StartCount() on first use.
 */
#include "meta/RuntimeCurrency.h"

#include "platform/data/TypeRegistry.h"
#include "platform/text/Numbers.h"

namespace meta {

std::int64_t RuntimeCurrency::Count() const {
  if (!_count) _count = StartCount();
  return *_count;
}

void RuntimeCurrency::SetCount(std::int64_t value) {
  // Reading through Count() makes a first write report its change from StartCount(): start 5,
  // write 8, reported 3.
  const std::int64_t old = Count();
  _count = value;
  InvokeCountChangeEvent(platform::SaturatingSub(value, old));
}

}  // namespace meta
