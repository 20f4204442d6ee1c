#pragma once

namespace platform {

// ALSA writes its own error lines to stderr while SDL probes for a sound device: eight of them on
// a machine without a sound card, before SDL's failure, which the game reports in one warning.
// While one of these lives, ALSA's lines are collected instead; when it ends they go to the log
// at the debug level. Outside it ALSA reports as it always does.
class AlsaMessagesToLog {
 public:
  AlsaMessagesToLog();
  ~AlsaMessagesToLog();
  AlsaMessagesToLog(const AlsaMessagesToLog&) = delete;
  AlsaMessagesToLog& operator=(const AlsaMessagesToLog&) = delete;
};

}  // namespace platform
