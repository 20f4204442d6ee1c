/*
 * Takes the frame rate held in the application's config record and hands it unchanged to the
 * platform's setting.
 */
#include "foundation/startup/App.h"

#include "foundation/config/ApplicationConfig.h"
#include "platform/app/Application.h"

namespace foundation {

void App::Init() { SetTargetFrameRate(ObjectConfig::GetConfig<ApplicationConfig>()->TargetFrameRate); }

void App::SetTargetFrameRate(int frameRate) { platform::Application::SetTargetFrameRate(frameRate); }

}  // namespace foundation
