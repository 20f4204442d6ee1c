#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "foundation/config/GameConfig.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"

namespace {

// The start scene is the loader scene named in the content's GameConfig.
std::string StartScene() {
  return foundation::ObjectConfig::GetConfig<foundation::GameConfig>()->SceneNames.Loader;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = app::ParseCommandLine(args, error);
  if (!cl) {
    std::fprintf(stderr, "parcel-town: %s\n%s", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (cl->showHelp) {
    std::printf("%s", app::Usage().c_str());
    return 0;
  }
  platform::Log::SetConsoleLevel(cl->logLevel);
  try {
    if (!cl->run.contentDir.empty()) {
      if (!std::filesystem::is_directory(cl->run.contentDir)) {
        std::fprintf(stderr, "parcel-town: content folder %s does not exist\n", cl->run.contentDir.c_str());
        return 2;
      }
      platform::Resources::SetContentRoot(cl->run.contentDir);
    }
    cl->run.startScene = StartScene();
    if (cl->mode != app::Mode::Headless) {
      // The window and offscreen renderer are not part of this build yet: run the same game headless.
      std::printf("parcel-town: this build has no window yet; running the game headless instead\n");
      if (!cl->secondsGiven) cl->run.seconds = 10.0;
    }
    const int code = platform::RunHeadless(cl->run);
    if (code == 0) std::printf("parcel-town: ran %.2f simulated seconds\n", cl->run.seconds);
    return code;
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("parcel-town: ") + e.what());
    return 1;
  }
}
