// One rendered frame of the shipped town offscreen (Mesa's software GL through SDL's offscreen
// driver) at 540×960 with the bot playing, after 20 s of play: the frame's time and what it
// drew — draw calls of the 3D passes and of the UI, shader switches, triangles — and the GPU
// buffers given new storage per timed frame.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Bot.h"
#include "platform/app/Application.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/GameClips.h"
#include "platform/camera/Screen.h"
#include "platform/render/RenderReport.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The window and the town are made once for the program: the benchmark library calls the function
// more than once, and the game's statics live for a run.
struct RenderedTown {
  std::unique_ptr<platform::Window> window;
  platform::Engine* engine = nullptr;
  std::string error;
};

RenderedTown& Town() {
  static RenderedTown town;
  if (town.window || !town.error.empty()) return town;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform::WindowSettings windowSettings;
  windowSettings.offscreen = true;
  windowSettings.vsync = false;
  town.window = platform::Window::Open(windowSettings, &town.error);
  if (!town.window) return town;
  platform::RunOptions options;
  options.useMemoryPrefs = true;
  platform::PrepareRun(options);
  platform::RegisterGameClips(false);
  town.engine = new platform::Engine();
  platform::Renderer& renderer = town.engine->Service<platform::Renderer>();
  renderer.SetFramebufferSize(540, 960);
  renderer.SetPresentSize(540, 960);
  platform::Screen::SetSize(540, 960);
  platform::SceneManager::LoadScene("Game");
  platform::StartupHooks::RunAll();
  app::Bot::Start(*town.engine);
  for (int i = 0; i < 60 * 20; ++i) town.engine->Frame(kFrame);
  glFinish();
  return town;
}

void BM_TownRenderedFrame(benchmark::State& state) {
  RenderedTown& town = Town();
  if (!town.engine) {
    state.SkipWithError(("no GL 3.3 context: " + town.error).c_str());
    return;
  }
  platform::Engine& engine = *town.engine;
  platform::RenderReport report;
  for (auto _ : state) {
    engine.Frame(kFrame);
    glFinish();
    report.Add(platform::CountLastFrame(engine));
  }
  const platform::FrameRenderCounts& last = report.last();
  state.counters["draw_calls"] = last.drawCalls;
  state.counters["draw_calls_3d"] = last.sceneDrawCalls;
  state.counters["draw_calls_ui"] = last.uiDrawCalls;
  state.counters["most_draw_calls"] = report.mostDrawCalls();
  state.counters["shader_switches"] = last.shaderSwitches;
  state.counters["triangles"] = static_cast<double>(last.triangles);
  state.counters["buffer_allocs/frame"] =
      report.frames() > 0 ? double(report.bufferAllocations()) / report.frames() : 0;
}
BENCHMARK(BM_TownRenderedFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

}  // namespace
