#include "platform/app/WindowRunner.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/window/KeyCodes.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

// The whole windowed loop through SDL's offscreen driver: start scene, frames, numbered
// screenshots during the run and the final one at the end.
TEST(WindowRunnerTest, OffscreenRunWritesScreenshots) {
  testing_support::ResetAllStatics();
  const auto dir = std::filesystem::path(::testing::TempDir()) / "pt_window_runner";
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
  testing_support::ResetAllStatics();
  if (code == 2) GTEST_SKIP() << "no GL 3.3 context";
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(rendererReady);
  EXPECT_EQ(frames, 15);  // 0.25 s at 1/60 s
  EXPECT_TRUE(std::filesystem::exists(dir / "last.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "frames" / "frame_00005.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "frames" / "frame_00015.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "frames" / "frame_00016.png"));
}

TEST(KeyCodesTest, SdlKeysMapToEngineNumbers) {
  const std::pair<int, int> cases[] = {
      {SDLK_RETURN, 13}, {SDLK_SPACE, 32},  {SDLK_UP, 273},      {SDLK_DOWN, 274},   {SDLK_RIGHT, 275},
      {SDLK_LEFT, 276},  {SDLK_a, 'a'},     {SDLK_z, 'z'},       {SDLK_0, '0'},      {SDLK_F1, 282},
      {SDLK_F12, 293},   {SDLK_ESCAPE, 27}, {SDLK_KP_ENTER, 13}, {SDLK_VOLUMEUP, 0},
  };
  for (auto [sdl, engine] : cases) EXPECT_EQ(KeyFromSdl(sdl), engine) << "SDL keycode " << sdl;
}

}  // namespace
