// Resident memory of the shipped game: the town drawn at 540×960 (offscreen through Mesa's
// software GL; PT_MEMORY_WINDOW=1 opens a real window, under X: `xvfb-run -a build/bench/memory_bench`)
// with the sound clips made and the bot playing PT_MEMORY_SECONDS simulated seconds (default 20).
// Reports the peak resident memory (`peak_MB`) and, at the end, what is resident: `heap_MB` (every
// malloc block in use, the game's and the driver's), `anonymous_MB` (heap and the driver's large
// blocks: framebuffers, textures) and `libraries_MB` (mapped files: libLLVM, Mesa, the game).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/Bot.h"
#include "platform/app/Application.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/GameClips.h"
#include "platform/camera/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"
#include "support/PeakMemory.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

bool InWindow() {
  const char* window = std::getenv("PT_MEMORY_WINDOW");
  return window && std::string(window) == "1";
}

int Seconds() {
  const char* seconds = std::getenv("PT_MEMORY_SECONDS");
  const int value = seconds ? std::atoi(seconds) : 0;
  return value > 0 ? value : 20;
}

// A field of /proc/self/smaps_rollup in MB (0 when missing).
double RollupMb(const std::string& field) {
  std::ifstream rollup("/proc/self/smaps_rollup");
  std::string key;
  while (rollup >> key) {
    if (key == field + ":") {
      double kb = 0;
      rollup >> kb;
      return kb / 1024.0;
    }
    rollup.ignore(1 << 12, '\n');
  }
  return 0;
}

void BM_GamePlayedResidentMemory(benchmark::State& state) {
  if (!InWindow()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  for (auto _ : state) {
    platform::WindowSettings windowSettings;
    windowSettings.offscreen = !InWindow();
    windowSettings.vsync = false;
    std::string error;
    auto window = platform::Window::Open(windowSettings, &error);
    if (!window) {
      state.SkipWithError(("no GL 3.3 context: " + error).c_str());
      return;
    }
    platform::RunOptions options;
    options.useMemoryPrefs = true;
    platform::PrepareRun(options);
    platform::RegisterGameClips(true);
    while (platform::AudioClip::RenderOnePending()) {
    }
    auto engine = std::make_unique<platform::Engine>();
    platform::Renderer& renderer = engine->Service<platform::Renderer>();
    renderer.SetFramebufferSize(540, 960);
    renderer.SetPresentSize(540, 960);
    platform::Screen::SetSize(540, 960);
    platform::SceneManager::LoadScene("Game");
    platform::StartupHooks::RunAll();
    app::Bot::Start(*engine);
    for (int i = 0, frames = 60 * Seconds(); i < frames; ++i) {
      engine->Frame(kFrame);
      if (InWindow()) window->SwapBuffers();
    }
    glFinish();
    const struct mallinfo2 heap = mallinfo2();
    state.counters["peak_MB"] = bench_support::PeakResidentMb();
    state.counters["heap_MB"] = static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
    state.counters["anonymous_MB"] = RollupMb("Anonymous");
    state.counters["libraries_MB"] = RollupMb("Rss") - RollupMb("Anonymous");
    // The game's statics live for a run: the engine and window stay until the program ends.
    engine.release();
    window.release();
  }
}
BENCHMARK(BM_GamePlayedResidentMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
