#pragma once
#include <string_view>

#include "platform/scene/Ref.h"

namespace foundation {

class LoggingConfig;

// The game's logging switch. Log and LogInfo are silent; LogError writes while logging is
// enabled — and before Init or without a LoggingConfig it counts as enabled.
class Logging {
 public:
  // Start-up hook, run once after the first scene has loaded.
  static void Init();
  static void Log(std::string_view message);
  static void LogInfo(std::string_view message);
  static void LogError(std::string_view message);
  static void ResetStatics();

 private:
  static platform::Ref<LoggingConfig> _config;
};

// Errors meant for a dialog; this build writes them to the log, always.
class DialogException {
 public:
  static void ShowError(std::string_view message);
};

}  // namespace foundation
