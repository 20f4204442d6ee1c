#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/data/TypeRegistry.h"

namespace platform {}  // namespace platform
