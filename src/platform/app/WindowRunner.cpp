#include "platform/app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/app/Application.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/GameClips.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/camera/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path NumberedShot(const std::filesystem::path& dir, long long frame) {
  char digits[24];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, frame);
  std::string number(digits, end);
  if (number.size() < 5) number.insert(0, 5 - number.size(), '0');
  return (dir.empty() ? std::filesystem::path(".") : dir) / ("frame_" + number + ".png");
}

// Window events become the same raw input a touch script makes.
void FeedInput(Engine& engine, const WindowEvent& e) {
  InputSystem& input = InputSystem::Of(engine);
  switch (e.kind) {
    case WindowEvent::Kind::PointerDown:
      input.Push({PointerPhase::Down, e.pointerId, Vec2(e.x, e.y)});
      break;
    case WindowEvent::Kind::PointerMove:
      input.Push({PointerPhase::Move, e.pointerId, Vec2(e.x, e.y)});
      break;
    case WindowEvent::Kind::PointerUp:
      input.Push({PointerPhase::Up, e.pointerId, Vec2(e.x, e.y)});
      break;
    case WindowEvent::Kind::KeyDown:
      input.PushKey(e.key, true);
      break;
    case WindowEvent::Kind::KeyUp:
      input.PushKey(e.key, false);
      break;
    case WindowEvent::Kind::Resize:
      input.SetScreenSize(Vec2(e.x, e.y));
      break;
    case WindowEvent::Kind::ApplicationPause:
    case WindowEvent::Kind::Quit:
      break;
  }
}

}  // namespace

int RunWindowed(const RunOptions& options, const WindowOptions& wo) {
  WindowSettings windowSettings;
  windowSettings.width = wo.width;
  windowSettings.height = wo.height;
  windowSettings.fullscreen = wo.fullscreen;
  windowSettings.vsync = wo.vsync && !wo.offscreen;
  windowSettings.offscreen = wo.offscreen;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(windowSettings, &error);
  if (!window) {
    Log::Error("No OpenGL 3.3 display is available (" + error +
               "); run with --headless, or with --offscreen to render without a display");
    return 2;
  }

  PrepareRun(options);
  RegisterGameClips(true);
  if (!wo.offscreen) StartSdlAudio();  // without a device the game runs silent
  if (!wo.offscreen) {
    Application::SetUrlOpener([](const std::string& url) {
      if (SDL_OpenURL(url.c_str()) == 0) return true;
      Log::Error("Could not open " + url + ": " + SDL_GetError());
      return false;
    });
  }
  int exitCode = 0;
  {
    Engine engine;
    Renderer& renderer = engine.Service<Renderer>();
    if (!renderer.ready()) {
      Log::Error("The renderer could not start on this OpenGL driver; run with --headless instead");
      return 2;
    }
    int dw = 0, dh = 0;
    window->drawableSize(dw, dh);
    if (wo.offscreen) {
      // The offscreen surface may not follow the requested size; the image always does.
      dw = wo.width;
      dh = wo.height;
    }
    renderer.SetFramebufferSize(dw, dh);
    renderer.SetPresentSize(dw, dh);
    renderer.SetSamples(wo.samples);
    Screen::SetSize(dw, dh);
    if (!StartTouchScript(engine, options)) return 2;
    if (wo.onStart) wo.onStart(engine, renderer);

    if (!SceneManager::LoadScene(options.startScene)) {
      Log::Error("The start scene \"" + options.startScene + "\" could not be loaded");
      return 1;
    }
    StartupHooks::RunAll();

    const double fixedDelta = options.frameDelta > 0.f ? options.frameDelta : 1.0 / 60.0;
    const auto offscreenFrames = static_cast<long long>(std::ceil(options.seconds / fixedDelta - 1e-9));
    std::vector<WindowEvent> events;
    auto last = Clock::now();
    bool running = true;
    for (long long frame = 0; running && !Application::quitRequested(); ++frame) {
      if (wo.offscreen && frame >= offscreenFrames) break;
      window->PollEvents(events);
      for (const WindowEvent& e : events) {
        if (e.kind == WindowEvent::Kind::Quit) {
          running = false;
          break;
        }
        if (e.kind == WindowEvent::Kind::Resize && !wo.offscreen) {
          renderer.SetFramebufferSize(static_cast<int>(e.x), static_cast<int>(e.y));
          renderer.SetPresentSize(static_cast<int>(e.x), static_cast<int>(e.y));
        }
        // Behaviours hear of it at once and the preferences are committed before anything else.
        if (e.kind == WindowEvent::Kind::ApplicationPause) engine.SetApplicationPause(e.paused);
        if (!wo.offscreen || e.kind != WindowEvent::Kind::Resize) FeedInput(engine, e);
        if (wo.onEvent) wo.onEvent(e);
      }
      if (!running) break;

      const auto frameStart = Clock::now();
      float dt = static_cast<float>(fixedDelta);
      if (!wo.offscreen) dt = std::min(std::chrono::duration<float>(frameStart - last).count(), 0.1f);
      last = frameStart;
      engine.Frame(dt);
      if (wo.onFrame) wo.onFrame(engine);
      window->SwapBuffers();
      // The sound clips are synthesised one a frame once the game shows (or at their first play),
      // off the start path; offscreen runs play no sound.
      if (!wo.offscreen) AudioClip::RenderOnePending();

      if (wo.offscreen && wo.screenshotEvery > 0 && (frame + 1) % wo.screenshotEvery == 0)
        WritePng(NumberedShot(wo.screenshotDir, frame + 1), renderer.ReadPixels());

      // Pacing: vsync does it when present; otherwise sleep up to the target rate.
      const int target = Application::targetFrameRate();
      if (!wo.offscreen && !window->vsync() && target > 0) {
        const auto due =
            frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
        std::this_thread::sleep_until(due);
      }
    }

    if (wo.offscreen && !wo.screenshot.empty() && !WritePng(wo.screenshot, renderer.ReadPixels())) exitCode = 1;
    if (!options.stateOut.empty() && !WriteStateDump(engine, options.stateOut)) exitCode = 1;
  }
  Prefs::Flush();
  return exitCode;
}

}  // namespace platform
