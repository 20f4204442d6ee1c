#include "foundation/startup/App.h"

#include "foundation/config/ApplicationConfig.h"
#include "platform/app/Application.h"

namespace foundation {
namespace {
const bool kRegistered = (platform::StartupHooks::Register("App.Init", &App::Init), true);
}

void App::Init() { SetTargetFrameRate(ObjectConfig::GetConfig<ApplicationConfig>()->TargetFrameRate); }

void App::SetTargetFrameRate(int frameRate) { platform::Application::SetTargetFrameRate(frameRate); }

}  // namespace foundation
