#include "meta/Currency.h"

#include "platform/data/TypeRegistry.h"

namespace meta {
PT_REGISTER_TYPE(Currency);
}  // namespace meta
