#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/data/TypeRegistry.h"

namespace platform {

PT_REGISTER_TYPE(HorizontalLayoutGroup);

}  // namespace platform
