#include "foundation/assets/GameEventListeners.h"
#include "platform/data/TypeRegistry.h"

namespace foundation {}  // namespace foundation
