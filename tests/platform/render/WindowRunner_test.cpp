/*
 * Runs the window layer through SDL's offscreen driver, so no display is needed, though a GL
 * context still is. One test takes a whole run through RunWindowed and judges it by exit code,
 * callbacks and files on disk; another checks key translation against a table; the last pushes
 * hand-made SDL events into the queue and reads back what PollEvents reports. The two tests that
 * open a window skip themselves when they cannot get one.
 */
#include "platform/app/WindowRunner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/window/KeyCodes.h"
#include "platform/window/Window.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

// The whole windowed loop through SDL's offscreen driver: start scene, frames, numbered
// screenshots during the run and the final one at the end.
TEST(WindowRunnerTest, OffscreenRunWritesScreenshots) {
  testing_support::ResetAllStatics();
  const auto dir = std::filesystem::path(::testing::TempDir()) / "pt_window_runner";
  // The temp directory outlives a run, so leftover images would satisfy the exists checks below
  // even if this run wrote nothing.
  std::filesystem::remove_all(dir);
  RunOptions run;
  run.contentDir = testing_support::TestContentDir();
  run.startScene = "Small";
  run.seconds = 0.25;
  run.useMemoryPrefs = true;
  WindowOptions window;
  window.offscreen = true;
  window.width = 270;
  window.height = 480;
  window.screenshot = dir / "last.png";
  window.screenshotEvery = 5;
  window.screenshotDir = dir / "frames";
  int frames = 0;
  bool rendererReady = false;
  window.onStart = [&](Engine&, Renderer& r) { rendererReady = r.ready(); };
  window.onFrame = [&](Engine&) { ++frames; };

  const int code = RunWindowed(run, window);
  // Reset before the skip and the ASSERT, since both leave the test early and the statics would
  // carry over into the next one.
  testing_support::ResetAllStatics();
  if (code == 2) GTEST_SKIP() << "no GL 3.3 context";
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(rendererReady);
  EXPECT_EQ(frames, 15);  // 0.25 s at 1/60 s
  EXPECT_TRUE(std::filesystem::exists(dir / "last.png"));
  // One shot every 5 frames numbers them 5, 10 and 15 in a 15-frame run, padded to five digits.
  EXPECT_TRUE(std::filesystem::exists(dir / "frames" / "frame_00005.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "frames" / "frame_00015.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "frames" / "frame_00016.png"));
}

TEST(KeyCodesTest, SdlKeysMapToEngineNumbers) {
  // Different SDL keys may share a number, as Return and keypad Enter share 13, and a key without
  // one gives 0, as volume up does.
  const std::pair<int, int> cases[] = {
      {SDLK_RETURN, 13}, {SDLK_SPACE, 32},  {SDLK_UP, 273},      {SDLK_DOWN, 274},   {SDLK_RIGHT, 275},
      {SDLK_LEFT, 276},  {SDLK_a, 'a'},     {SDLK_z, 'z'},       {SDLK_0, '0'},      {SDLK_F1, 282},
      {SDLK_F12, 293},   {SDLK_ESCAPE, 27}, {SDLK_KP_ENTER, 13}, {SDLK_VOLUMEUP, 0}, {SDLK_AC_BACK, KeyCode::Back},
  };
  for (auto [sdl, engine] : cases) EXPECT_EQ(KeyFromSdl(sdl), engine) << "SDL keycode " << sdl;
}

// Losing the focus, being minimised or sent to the background, and coming back, as SDL reports
// them: one ApplicationPause for each change between "in sight" and "away".
TEST(WindowTest, GoingAwayAndComingBackAreReportedOncePerChange) {
  WindowSettings settings;
  settings.offscreen = true;
  settings.width = 90;
  settings.height = 160;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(settings, &error);
  if (!window) GTEST_SKIP() << error;
  std::vector<WindowEvent> events;
  // The same vector serves every step below; a step that expects nothing passes only if PollEvents
  // replaces the old contents instead of appending.
  window->PollEvents(events);  // whatever the driver says on opening

  // Events must carry this window's own SDL id to count, so it is taken from the window whose GL
  // context is current.
  const Uint32 id = SDL_GL_GetCurrentWindow() ? SDL_GetWindowID(SDL_GL_GetCurrentWindow()) : 0;
  auto windowEvent = [id](Uint8 kind, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = windowId;
    return e;
  };
  auto appEvent = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  // The steps share one window, so their order matters: each starts from the state the previous
  // one left. Regained focus reports nothing while the window is still minimised; only the restore
  // brings it back.
  struct Step {
    const char* what;
    SDL_Event event;
    int reported;  // -1: nothing, else the paused flag reported
  } steps[] = {
      {"another window's focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST, id + 1), -1},
      {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST, id), 1},
      {"minimised as well", windowEvent(SDL_WINDOWEVENT_MINIMIZED, id), -1},
      {"focus back while minimised", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, id), -1},
      {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED, id), 0},
      {"restored again", windowEvent(SDL_WINDOWEVENT_RESTORED, id), -1},
      {"to the background", appEvent(SDL_APP_WILLENTERBACKGROUND), 1},
      {"in the background", appEvent(SDL_APP_DIDENTERBACKGROUND), -1},
      {"to the foreground", appEvent(SDL_APP_DIDENTERFOREGROUND), 0},
      {"hidden", windowEvent(SDL_WINDOWEVENT_HIDDEN, id), 1},
      {"shown", windowEvent(SDL_WINDOWEVENT_SHOWN, id), 0},
  };
  for (Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_EQ(SDL_PushEvent(&step.event), 1) << SDL_GetError();
    window->PollEvents(events);
    std::vector<bool> reported;
    for (const WindowEvent& e : events)
      if (e.kind == WindowEvent::Kind::ApplicationPause) reported.push_back(e.paused);
    // The whole list is compared, so a change reported twice in one poll fails too.
    if (step.reported < 0)
      EXPECT_TRUE(reported.empty());
    else
      EXPECT_EQ(reported, std::vector<bool>{step.reported == 1});
  }
}

}  // namespace
