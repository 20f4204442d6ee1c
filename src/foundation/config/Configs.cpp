#include "foundation/config/ApplicationConfig.h"
#include "foundation/config/EmojyConfig.h"
#include "foundation/config/FakeShadowConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/config/LoggingConfig.h"
#include "platform/data/TypeRegistry.h"

namespace foundation {
PT_REGISTER_TYPE(ApplicationConfig);
PT_REGISTER_TYPE(GameConfig);
PT_REGISTER_TYPE(LoggingConfig);
PT_REGISTER_TYPE(EmojyConfig);
PT_REGISTER_TYPE(FakeShadowConfig);
}  // namespace foundation
