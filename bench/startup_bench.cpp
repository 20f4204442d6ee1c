// Start-up offscreen (Mesa's software GL through SDL's offscreen driver), phase by phase, to the
// first frame of the loader scene rendered: the window and GL context, the run's preparation, the
// sound clips, the renderer (its shaders), the loader scene with the start-up hooks, and the first
// frame. Milliseconds per phase; one start per program, as the game's statics live for a run.
// PT_STARTUP_WINDOW=1 opens a real window instead (under X: `xvfb-run -a build/bench/startup_bench`).
// The program binaries are kept in PT_STARTUP_SHADER_CACHE (default: a folder under /tmp), so the
// first run compiles (`programs_compiled`) and later ones link from the cache (`programs_cached`).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "foundation/config/GameConfig.h"
#include "platform/app/Application.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/GameClips.h"
#include "platform/camera/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/SharedPrograms.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"
#include "support/PeakMemory.h"

namespace {

using Clock = std::chrono::steady_clock;

bool InWindow() {
  const char* window = std::getenv("PT_STARTUP_WINDOW");
  return window && std::string(window) == "1";
}

std::string ShaderCacheFolder() {
  const char* folder = std::getenv("PT_STARTUP_SHADER_CACHE");
  return folder && *folder ? folder : "/tmp/parcel-town-startup-bench/shader-cache";
}

void BM_StartToFirstFrame(benchmark::State& state) {
  if (!InWindow()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (auto _ : state) {
    auto mark = Clock::now();
    const auto lap = [&mark](const char* phase, benchmark::State& s) {
      const auto now = Clock::now();
      s.counters[phase] = std::chrono::duration<double, std::milli>(now - mark).count();
      mark = now;
    };
    const auto begin = mark;
    platform::WindowSettings windowSettings;
    windowSettings.offscreen = !InWindow();
    windowSettings.vsync = false;
    std::string error;
    auto window = platform::Window::Open(windowSettings, &error);
    if (!window) {
      state.SkipWithError(("no GL 3.3 context: " + error).c_str());
      return;
    }
    lap("window_ms", state);
    platform::RunOptions options;
    options.useMemoryPrefs = true;
    platform::PrepareRun(options);
    platform::SharedPrograms::SetCacheFolder(ShaderCacheFolder());
    lap("prepare_ms", state);
    platform::RegisterGameClips(true);
    lap("clips_ms", state);
    {
      platform::Engine engine;
      platform::Renderer& renderer = engine.Service<platform::Renderer>();
      renderer.SetFramebufferSize(540, 960);
      renderer.SetPresentSize(540, 960);
      platform::Screen::SetSize(540, 960);
      lap("renderer_ms", state);
      platform::SceneManager::LoadScene(
          foundation::ObjectConfig::GetConfig<foundation::GameConfig>()->SceneNames.Loader);
      platform::StartupHooks::RunAll();
      lap("scene_ms", state);
      engine.Frame(1.f / 60.f);
      lap("first_frame_ms", state);
      state.counters["total_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
      state.counters["peak_MB"] = bench_support::PeakResidentMb();
      state.counters["programs_compiled"] = platform::SharedPrograms::compiled();
      state.counters["programs_cached"] = platform::SharedPrograms::cacheStats().loaded;
    }
  }
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
