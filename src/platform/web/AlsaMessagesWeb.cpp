#include "platform/audio/AlsaMessages.h"

namespace platform {

// The browser's audio has no ALSA and nothing to collect.
AlsaMessagesToLog::AlsaMessagesToLog() = default;
AlsaMessagesToLog::~AlsaMessagesToLog() = default;

}  // namespace platform
