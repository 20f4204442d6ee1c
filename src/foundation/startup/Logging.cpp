/*
 * Sends error messages to the platform log under a switch that Init looks up once and keeps in a
 * shared static until ResetStatics drops it.
 */
#include "foundation/startup/Logging.h"

#include "foundation/config/LoggingConfig.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace foundation {

platform::Ref<LoggingConfig> Logging::_config;

void Logging::Init() { _config = platform::Ref<LoggingConfig>(ObjectConfig::GetConfig<LoggingConfig>()); }

void Logging::Log(std::string_view) {}
void Logging::LogInfo(std::string_view) {}

void Logging::LogError(std::string_view message) {
  // Without a config the left side already decides, so Enabled is read only through a set
  // reference.
  if (!_config || _config->Enabled) platform::Log::Error(message);
}

void Logging::ResetStatics() { _config.Reset(); }

void DialogException::ShowError(std::string_view message) { platform::Log::Error(message); }

}  // namespace foundation
