#include "meta/RuntimeCurrency.h"

#include "platform/data/TypeRegistry.h"

namespace meta {

int RuntimeCurrency::Count() const {
  if (!_count) _count = StartCount();
  return *_count;
}

void RuntimeCurrency::SetCount(int value) {
  const int old = Count();
  _count = value;
  InvokeCountChangeEvent(value - old);
}

}  // namespace meta
