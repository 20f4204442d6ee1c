#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class Engine;

struct RunOptions {
  std::filesystem::path contentDir;  // empty: the built-in content folder
  std::filesystem::path dataDir;     // where the preferences file lives (created when missing)
  std::string startScene;
  double seconds = 10.0;          // simulated seconds to run
  float frameDelta = 1.f / 60.f;  // simulated seconds per frame
  std::uint64_t seed = 1;
  bool resetProgress = false;
  std::filesystem::path stateOut;     // empty: no state dump
  std::filesystem::path touchScript;  // timed pointer events replayed as real input (empty: none)
  bool useMemoryPrefs = false;        // tests: keep preferences in memory only
  // Local date-time ticks (Clock) the real-time clock stands at for the whole run; none: the
  // system clock. With a seed it makes a run reproducible, timed quests and rewards included.
  std::optional<std::int64_t> fixedClockTicks;
};

// Runs the game without rendering or sound devices: loads the start scene, runs the start-up
// hooks, steps the frame loop at a fixed delta for the simulated time (or until the game quits),
// writes the state dump, then shuts down and flushes the preferences. Returns the exit code.
// `onFrame` (optional) is called after every frame.
int RunHeadless(const RunOptions& options, const std::function<void(Engine&)>& onFrame = {});

// $XDG_DATA_HOME/parcel-town when that is an absolute path, else ~/.local/share/parcel-town,
// else ./parcel-town-data.
std::filesystem::path DefaultDataDir();

// Shared by the runners: content folder, the data folder's lock, preferences store, progress
// reset, seed, statics. False (and logged) when another game holds the data folder.
bool PrepareRun(const RunOptions& options);
// Starts the run's touch script, if any. False (and logged) when the script cannot be read.
bool StartTouchScript(Engine& engine, const RunOptions& options);
bool WriteStateDump(Engine& engine, const std::filesystem::path& file);

}  // namespace platform
