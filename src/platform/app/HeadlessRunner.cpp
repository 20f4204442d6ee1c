/*
 * Runs the game without a window and holds the set-up steps that the window runner shares.
 * PrepareRun comes first, since it chooses the content folder and preferences store and clears
 * what an earlier run left behind. RunHeadless then creates the engine, starts the touch script,
 * loads the scene, runs the hooks and steps frames. The state dump is taken while the engine still
 * exists, and the preferences are flushed after it is gone.
 */
#include "platform/app/HeadlessRunner.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/app/Application.h"
#include "platform/app/DataFolderLock.h"
#include "platform/audio/GameClips.h"
#include "platform/data/Json.h"
#include "platform/data/Resources.h"
#include "platform/data/StateDump.h"
#include "platform/input/TouchScriptPlayer.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

namespace platform {

std::filesystem::path DefaultDataDir() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "parcel-town";
  // An empty HOME counts as unset; the last resort is a folder relative to the working directory.
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "parcel-town";
  return std::filesystem::path("parcel-town-data");
}

bool WriteStateDump(Engine& engine, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Error("Cannot write the state dump to " + file.string());
    return false;
  }
  out << DumpState(engine).dump(2) << '\n';
  return static_cast<bool>(out);
}

bool PrepareRun(const RunOptions& options) {
  if (!options.contentDir.empty()) Resources::SetContentRoot(options.contentDir);
  if (options.useMemoryPrefs) {
    Prefs::Use(std::make_unique<MemoryPrefs>());
  } else {
    const std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::string problem;
    // The lock is taken before the store is opened, so a refused run never touches the other
    // game's preferences.
    if (!DataFolderLock::Acquire(dataDir, problem)) {
      Log::Error("Cannot start: " + problem + "; close it first or choose another folder with --data-dir");
      return false;
    }
    // Acquire can succeed and still report a problem: the folder is usable but not locked.
    if (!problem.empty()) Log::Warning("Data folder: " + problem + "; nothing stops a second game from using it");
    Prefs::Use(SqlitePrefs::Open(dataDir));
  }
  // Must follow Prefs::Use, so that the deletion applies to the store just chosen.
  if (options.resetProgress) {
    Prefs::DeleteAll();
    Prefs::Flush();
  }
  Random::InitState(options.seed);
  if (options.fixedClockTicks) Clock::SetFixed(*options.fixedClockTicks);
  // Clears a failure or quit request from an earlier run, which would otherwise end this one
  // before its first frame.
  Application::ResetStatics();
  StartupHooks::Reset();
  return true;
}

bool StartTouchScript(Engine& engine, const RunOptions& options) {
  if (options.touchScript.empty()) return true;
  try {
    TouchScriptPlayer::Start(engine, options.touchScript);
    return true;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return false;
  }
}

// Returns 1 when preparation, the start scene, the game itself or the state dump fails, and 2 when
// the touch script cannot be read.
int RunHeadless(const RunOptions& options, const std::function<void(Engine&)>& onFrame) {
  if (!PrepareRun(options)) return 1;
  RegisterGameClips(false);  // names and lengths only: nothing is heard headless
  int exitCode = 0;
  {
    Engine engine;
    if (!StartTouchScript(engine, options)) return 2;
    if (!SceneManager::LoadScene(options.startScene)) {
      Log::Error("The start scene \"" + options.startScene + "\" could not be loaded");
      return 1;
    }
    StartupHooks::RunAll();

    const double frameDelta = options.frameDelta > 0.f ? options.frameDelta : 1.0 / 60.0;
    // Rounds up to whole frames: 1.1 seconds at 0.25 per frame is 4.4, so 5 frames run. The small
    // subtraction keeps a quotient that lands just above a whole number through rounding from
    // adding a frame.
    const auto frames = static_cast<long long>(std::ceil(options.seconds / frameDelta - 1e-9));
    for (long long i = 0; i < frames && !Application::quitRequested() && Application::failure().empty(); ++i) {
      engine.Frame(static_cast<float>(frameDelta));
      if (onFrame) onFrame(engine);
    }
    // A run that cannot go on ends at once, never as a success.
    if (!Application::failure().empty()) exitCode = 1;
    if (!options.stateOut.empty() && !WriteStateDump(engine, options.stateOut)) exitCode = 1;
  }
  // Runs after the block has destroyed the engine, so preferences written during its shutdown are
  // flushed too.
  Prefs::Flush();
  return exitCode;
}

}  // namespace platform
