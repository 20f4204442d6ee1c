/*
 * Starts the program: main parses the arguments, registers all types and calls Run, which
 * completes the options and hands them to the headless or the windowed runner. Bot, item audit and
 * render statistics hook in through callbacks that the runners call. The exit code is the runner's
 * own, 2 for bad arguments or a missing content folder, and 1 for an exception.
 */
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/CommandLine.h"
#include "app/ItemAudit.h"
#include "app/RegisterAllTypes.h"
#include "foundation/config/GameConfig.h"
#include "platform/app/Application.h"
#include "platform/app/StartupReport.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/RenderReport.h"
#include "platform/window/Window.h"

namespace {

// The start scene is the loader scene named in the content's GameConfig.
std::string StartScene() { return foundation::ObjectConfig::GetConfig<foundation::GameConfig>()->SceneNames.Loader; }

// PT_ITEM_AUDIT_EVERY=N (headless): every N frames, check that every item is in one place
// (scripts/soak); a fault is an error line, the counts a debug line.
long long ItemAuditInterval() {
  const char* every = std::getenv("PT_ITEM_AUDIT_EVERY");
  // atoll gives 0 for text without a leading number, and 0 leaves the audit off, just like an
  // unset variable.
  return every ? std::atoll(every) : 0;
}

void Audit(platform::Engine& engine, long long frame) {
  const app::ItemAudit audit = app::ItemAudit::Check(engine);
  const std::string line = "Item audit at frame " + std::to_string(frame) + ": " + audit.Summary();
  if (audit.problem.empty())
    platform::Log::Debug(line);
  else
    platform::Log::Error(line);
}

int Run(app::CommandLine& cl) {
  if (!cl.run.contentDir.empty()) {
    if (!std::filesystem::is_directory(cl.run.contentDir)) {
      std::fprintf(stderr, "parcel-town: content folder %s does not exist\n", cl.run.contentDir.c_str());
      return 2;
    }
    platform::Resources::SetContentRoot(cl.run.contentDir);
  }
  // StartScene reads the game config from the content, so the content root must be set before
  // this.
  cl.run.startScene = cl.scene.empty() ? StartScene() : cl.scene;

  if (cl.mode == app::Mode::Window && !platform::HasDisplay()) {
    // The main command always shows the game working: without a display it renders offscreen.
    cl.mode = app::Mode::Offscreen;
    cl.autoplay = true;
    // Only settings left open are filled in, so folders and intervals from the command line
    // survive the change of mode. With nothing given, the last frame goes to screenshots/last.png.
    if (cl.window.screenshotDir.empty()) cl.window.screenshotDir = "screenshots";
    if (cl.window.screenshotEvery == 0) cl.window.screenshotEvery = 60;
    if (cl.window.screenshot.empty()) cl.window.screenshot = cl.window.screenshotDir / "last.png";
    std::printf("parcel-town: no display found; running offscreen autoplay for %.0f s with screenshots in %s/\n",
                cl.run.seconds, cl.window.screenshotDir.c_str());
  }

  if (cl.mode == app::Mode::Headless) {
    bool botStarted = false;
    const long long auditEvery = ItemAuditInterval();
    long long frame = 0;
    auto startBot = [&](platform::Engine& engine) {
      // The callback also counts frames, so it expects to be called repeatedly; botStarted limits
      // the bot to one start.
      if (cl.autoplay && !botStarted) app::Bot::Start(engine);
      botStarted = true;
      // Counts from 1: with an interval of 100 the audit runs at frames 100, 200 and so on.
      if (auditEvery > 0 && ++frame % auditEvery == 0) Audit(engine, frame);
    };
    const int code = platform::RunHeadless(cl.run, startBot);
    if (code == 0) std::printf("parcel-town: ran %.2f simulated seconds headless\n", cl.run.seconds);
    return code;
  }
  cl.window.offscreen = cl.mode == app::Mode::Offscreen;
  if (cl.autoplay) cl.window.onStart = [](platform::Engine& engine, platform::Renderer&) { app::Bot::Start(engine); };
  // Folders are made before the run starts, so a path that cannot be created ends the program with
  // an exception before any frame is drawn.
  if (cl.window.offscreen && !cl.window.screenshotDir.empty())
    std::filesystem::create_directories(cl.window.screenshotDir);
  if (cl.window.offscreen && !cl.window.screenshot.empty() && cl.window.screenshot.has_parent_path())
    std::filesystem::create_directories(cl.window.screenshot.parent_path());
  // Lives outside the callback, which holds a reference to it, because the totals are printed
  // after the run.
  platform::RenderReport renderReport;
  if (cl.renderStats)
    cl.window.onFrame = [&renderReport](platform::Engine& engine) {
      renderReport.Add(platform::CountLastFrame(engine));
    };
  const int code = platform::RunWindowed(cl.run, cl.window);
  if (code == 0 && cl.renderStats) std::printf("parcel-town: %s\n", renderReport.Line().c_str());
  if (code == 0 && cl.renderStats && platform::LastStartupReport().complete)
    std::printf("parcel-town: %s\n", platform::LastStartupReport().Line().c_str());
  if (code == 0 && cl.window.offscreen) {
    std::printf("parcel-town: rendered %.2f simulated seconds offscreen", cl.run.seconds);
    if (!cl.window.screenshot.empty()) std::printf("; last frame in %s", cl.window.screenshot.c_str());
    std::printf("\n");
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = app::ParseCommandLine(args, error);
  if (!cl) {
    std::fprintf(stderr, "parcel-town: %s\nTry 'parcel-town --help' for the options.\n", error.c_str());
    return 2;
  }
  // Answered before types are registered or content is read, so both work without game data. With
  // both given, the help wins.
  if (cl->showHelp || cl->showVersion) {
    std::printf("%s", cl->showHelp ? app::Usage().c_str() : app::VersionLine().c_str());
    return 0;
  }
  // Set before registration, so the chosen level already applies to what start-up logs.
  platform::Log::SetConsoleLevel(cl->logLevel);
  try {
    app::RegisterAllTypes();
    const int code = Run(*cl);
    platform::Log::FlushConsole();
    // A recorded failure is printed but does not change the exit code.
    if (!platform::Application::failure().empty())
      std::fprintf(stderr, "parcel-town: stopped: %s\n", platform::Application::failure().c_str());
    return code;
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("parcel-town: ") + e.what());
    return 1;
  }
}
