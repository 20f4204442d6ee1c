#pragma once
#include "foundation/config/VisualConfig.h"

namespace meta {

// Visual variants are configuration the foundation knows (ConfigHandler::Visual).
using VisualData = foundation::VisualData;
using VisualConfig = foundation::VisualConfig;

}  // namespace meta
