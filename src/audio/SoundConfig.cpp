#include "audio/SoundConfig.h"

#include "platform/data/TypeRegistry.h"

namespace audio {}  // namespace audio
