#include "audio/SoundConfig.h"

#include "platform/data/TypeRegistry.h"

namespace audio {
PT_REGISTER_TYPE(SoundConfig);
}  // namespace audio
