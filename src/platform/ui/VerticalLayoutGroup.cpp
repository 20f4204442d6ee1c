#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/data/TypeRegistry.h"

namespace platform {

PT_REGISTER_TYPE(VerticalLayoutGroup);

}  // namespace platform
