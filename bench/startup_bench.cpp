// Start-up to the first frame of the loader scene, through the game's own window runner, phase by
// phase as `--render-stats` reports them: the window and GL context, the run's preparation (saved
// progress, content), the sound device's start (it opens on a worker beside the other phases;
// `sound_device_ms` is how long that took), the renderer (its shaders), the loader scene with the
// start-up hooks, and the first frame. Milliseconds per phase; one start per program, as the
// game's statics live for a run. Offscreen (Mesa's software GL through SDL's offscreen driver, no
// sound) unless PT_STARTUP_WINDOW=1 opens a real window with sound (`xvfb-run -a
// build/bench/startup_bench` under X). Saved progress and the program binaries live in
// PT_STARTUP_DATA_DIR (default: a folder under /tmp; progress is reset each start), so the first
// run compiles (`programs_compiled`) and later ones link from the cache (`programs_cached`).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "foundation/config/GameConfig.h"
#include "platform/app/Application.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/StartupReport.h"
#include "platform/app/WindowRunner.h"
#include "support/PeakMemory.h"

namespace {

bool InWindow() {
  const char* window = std::getenv("PT_STARTUP_WINDOW");
  return window && std::string(window) == "1";
}

std::string DataFolder() {
  const char* folder = std::getenv("PT_STARTUP_DATA_DIR");
  return folder && *folder ? folder : "/tmp/parcel-town-startup-bench";
}

void BM_StartToFirstFrame(benchmark::State& state) {
  if (!InWindow()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (auto _ : state) {
    platform::RunOptions options;
    options.dataDir = DataFolder();
    options.resetProgress = true;
    options.startScene = foundation::ObjectConfig::GetConfig<foundation::GameConfig>()->SceneNames.Loader;
    options.seconds = 1.0 / 60.0;
    platform::WindowOptions window;
    window.offscreen = !InWindow();
    window.vsync = false;
    window.onFrame = [](platform::Engine&) { platform::Application::Quit(); };  // one frame
    if (platform::RunWindowed(options, window) != 0 || !platform::LastStartupReport().complete) {
      state.SkipWithError("the game did not start (no GL 3.3 context?)");
      return;
    }
    const platform::StartupReport& report = platform::LastStartupReport();
    state.counters["window_ms"] = report.windowMs;
    state.counters["prepare_ms"] = report.prepareMs;
    state.counters["sound_ms"] = report.soundMs;
    state.counters["renderer_ms"] = report.rendererMs;
    state.counters["scene_ms"] = report.sceneMs;
    state.counters["first_frame_ms"] = report.firstFrameMs;
    state.counters["total_ms"] = report.TotalMs();
    state.counters["sound_device_ms"] = report.soundDeviceMs;
    state.counters["peak_MB"] = bench_support::PeakResidentMb();
    state.counters["programs_compiled"] = report.programsCompiled;
    state.counters["programs_cached"] = report.programsCached;
  }
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
