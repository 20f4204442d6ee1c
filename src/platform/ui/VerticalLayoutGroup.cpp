#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/data/TypeRegistry.h"

namespace platform {}  // namespace platform
