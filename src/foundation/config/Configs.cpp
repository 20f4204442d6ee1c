#include "foundation/config/ApplicationConfig.h"
#include "foundation/config/EmojyConfig.h"
#include "foundation/config/FakeShadowConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/config/LoggingConfig.h"
#include "platform/data/TypeRegistry.h"

namespace foundation {}  // namespace foundation
