#include "platform/app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/data/Json.h"
#include "platform/data/StateDump.h"
#endif

#include "platform/app/Application.h"
#include "platform/app/ErrorScreen.h"
#include "platform/app/StartupReport.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/GameClips.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SdlAudioOpening.h"
#include "platform/camera/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/render/SharedPrograms.h"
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

constexpr bool kDrivenByBrowser =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

// One run of the game in its window: everything the frame loop needs between two frames, so that
// the loop can be driven by the program itself or, in the browser, by its animation frames.
class WindowSession {
 public:
  WindowSession(const RunOptions& options, const WindowOptions& wo, std::unique_ptr<Window> window, StartupClock clock)
      : _options(options), _wo(wo), _window(std::move(window)), _clock(clock) {}

  // Everything before the first frame; false (with the exit code set) when the game cannot start.
  bool Start() {
    _engine = std::make_unique<Engine>();
    _renderer = &_engine->Service<Renderer>();
    if (!_renderer->ready()) {
      Log::Error("The renderer could not start on this OpenGL driver; run with --headless instead");
      _exitCode = 2;
      return false;
    }
    int dw = 0, dh = 0;
    _window->drawableSize(dw, dh);
    if (_wo.offscreen) {
      // The offscreen surface may not follow the requested size; the image always does.
      dw = _wo.width;
      dh = _wo.height;
    }
    _renderer->SetFramebufferSize(dw, dh);
    _renderer->SetPresentSize(dw, dh);
    _renderer->SetSamples(_wo.samples);
    Screen::SetSize(dw, dh);
    LastStartupReport().rendererMs = _clock.Lap();
    if (!StartTouchScript(*_engine, _options)) {
      _exitCode = 2;
      return false;
    }
    if (_wo.onStart) _wo.onStart(*_engine, *_renderer);

    if (!SceneManager::LoadScene(_options.startScene)) {
      Log::Error("The start scene \"" + _options.startScene + "\" could not be loaded");
      _exitCode = 1;
      return false;
    }
    StartupHooks::RunAll();
    LastStartupReport().sceneMs = _clock.Lap();

    _fixedDelta = _options.frameDelta > 0.f ? _options.frameDelta : 1.0 / 60.0;
    _offscreenFrames = static_cast<long long>(std::ceil(_options.seconds / _fixedDelta - 1e-9));
    _last = Clock::now();
    _started = true;
    return true;
  }

  // One frame: events, the engine's step, presenting and pacing. False once the run is over.
  bool Step() {
    if (Application::quitRequested()) return false;
    if (_wo.offscreen && _frame >= _offscreenFrames) return false;
    if (!Application::failure().empty() && !_showingError) {
      // Offscreen runs are checked by scripts: they end with the failure. A window shows it.
      _exitCode = 1;
      if (_wo.offscreen) return false;
      ShowErrorScreen(*_engine, Application::failure());
      _showingError = true;
    }
    _window->PollEvents(_events);
    for (const WindowEvent& e : _events) {
      if (e.kind == WindowEvent::Kind::Quit) return false;
      if (e.kind == WindowEvent::Kind::Resize && !_wo.offscreen) {
        _renderer->SetFramebufferSize(static_cast<int>(e.x), static_cast<int>(e.y));
        _renderer->SetPresentSize(static_cast<int>(e.x), static_cast<int>(e.y));
      }
      // Behaviours hear of it at once and the preferences are committed before anything else.
      if (e.kind == WindowEvent::Kind::ApplicationPause) _engine->SetApplicationPause(e.paused);
      if (!_wo.offscreen || e.kind != WindowEvent::Kind::Resize) FeedInput(*_engine, e);
      if (_wo.onEvent) _wo.onEvent(e);
    }

    const auto frameStart = Clock::now();
    float dt = static_cast<float>(_fixedDelta);
    if (!_wo.offscreen) dt = std::min(std::chrono::duration<float>(frameStart - _last).count(), 0.1f);
    _last = frameStart;
    _engine->Frame(dt);
    if (_wo.onFrame) _wo.onFrame(*_engine);
    _window->SwapBuffers();
    if (_frame == 0) {
      StartupReport& report = LastStartupReport();
      report.firstFrameMs = _clock.Lap();
      report.programsCompiled = SharedPrograms::compiled();
      report.programsCached = SharedPrograms::cacheStats().loaded;
      report.complete = true;
    }
    // The sound clips are synthesised one a frame once the game shows (or at their first play),
    // off the start path; offscreen runs play no sound.
    if (!_wo.offscreen) AudioClip::RenderOnePending();
    ++_frame;

    if (_wo.offscreen && _wo.screenshotEvery > 0 && _frame % _wo.screenshotEvery == 0)
      WritePng(NumberedShot(_wo.screenshotDir, _frame), _renderer->ReadPixels());

    // Pacing: vsync does it when present (and the browser's animation frames on the web);
    // otherwise sleep up to the target rate.
    const int target = Application::targetFrameRate();
    if (!kDrivenByBrowser && !_wo.offscreen && !_window->vsync() && target > 0) {
      const auto due =
          frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      std::this_thread::sleep_until(due);
    }
    return true;
  }

#ifdef __EMSCRIPTEN__
  // The state dump of the running game (what --state-out writes at the end).
  std::string StateJson() const { return _engine ? DumpState(*_engine).dump(2) : std::string("{}"); }
#endif

  // After the last frame: the last screenshot and the state dump, then the engine shuts down and the
  // preferences are flushed. A run that did not start only shuts the engine down.
  int Finish() {
    if (!_started) {
      _engine.reset();
      return _exitCode;
    }
    if (_wo.offscreen && !_wo.screenshot.empty() && !WritePng(_wo.screenshot, _renderer->ReadPixels())) _exitCode = 1;
    if (!_options.stateOut.empty() && !WriteStateDump(*_engine, _options.stateOut)) _exitCode = 1;
    _engine.reset();
    Prefs::Flush();
    return _exitCode;
  }

 private:
  RunOptions _options;
  WindowOptions _wo;
  std::unique_ptr<Window> _window;
  StartupClock _clock;
  std::unique_ptr<Engine> _engine;
  Renderer* _renderer = nullptr;
  std::vector<WindowEvent> _events;
  Clock::time_point _last;
  double _fixedDelta = 1.0 / 60.0;
  long long _offscreenFrames = 0;
  long long _frame = 0;
  int _exitCode = 0;
  bool _started = false;
  bool _showingError = false;
};

#ifdef __EMSCRIPTEN__
WindowSession* browserSession = nullptr;

void BrowserFrame(void*) {
  if (browserSession->Step()) return;
  emscripten_cancel_main_loop();
  const int code = browserSession->Finish();
  delete std::exchange(browserSession, nullptr);
  emscripten_force_exit(code);
}
#endif

// Until the end of the run: the sound device's opening is over before the window closes (SDL
// shuts down with it), and a device no engine took is closed while SDL still runs.
class SoundDeviceOpening {
 public:
  void Start() { _opening = StartSdlAudioInBackground(); }
  ~SoundDeviceOpening() {
    if (!_opening) return;
    std::string unused;
    _opening->Take(unused);
    LastStartupReport().soundDeviceMs = _opening->milliseconds();
  }

 private:
  std::shared_ptr<SdlAudioOpening> _opening;
};

}  // namespace

int RunWindowed(const RunOptions& options, const WindowOptions& wo) {
  StartupClock clock;
  StartupReport& report = LastStartupReport();
  report = {};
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

  report.windowMs = clock.Lap();
  // Without a device the game runs silent. In the browser the page opens it, at once.
  std::unique_ptr<WindowSession> session;  // ends after the opening below
  SoundDeviceOpening soundDevice;
  if (!wo.offscreen && kDrivenByBrowser) StartSdlAudio();
  if (!wo.offscreen && !kDrivenByBrowser) soundDevice.Start();
  report.soundMs = clock.Lap();
  if (!PrepareRun(options)) return 1;
  // Linked programs are kept beside the saved progress, so later starts skip compiling them.
  if (!options.useMemoryPrefs)
    SharedPrograms::SetCacheFolder((options.dataDir.empty() ? DefaultDataDir() : options.dataDir) / "shader-cache");
  RegisterGameClips(true);
  report.prepareMs = clock.Lap();
  if (!wo.offscreen) {
    Application::SetUrlOpener([](const std::string& url) {
      if (SDL_OpenURL(url.c_str()) == 0) return true;
      Log::Error("Could not open " + url + ": " + SDL_GetError());
      return false;
    });
  }
  report.prepareMs += clock.Lap();
  session = std::make_unique<WindowSession>(options, wo, std::move(window), clock);
  if (!session->Start()) return session->Finish();
#ifdef __EMSCRIPTEN__
  // The browser calls each frame from its animation frames; this call does not return.
  browserSession = session.release();
  emscripten_set_main_loop_arg(&BrowserFrame, nullptr, 0, 1);
#endif
  while (session->Step()) {
  }
  return session->Finish();
}

}  // namespace platform

#ifdef __EMSCRIPTEN__
// For the page's tests: the running game's state dump as JSON text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pt_web_state() {
  static std::string text;
  text = platform::browserSession ? platform::browserSession->StateJson() : std::string("{}");
  return text.c_str();
}
#endif
