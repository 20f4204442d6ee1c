#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/render/Renderer.h"
#include "platform/window/Window.h"
#include "support/SceneFixture.h"

namespace testing_support {

// Real frames on Mesa through SDL's offscreen driver: one window (and GL context) of
// Width x Height serves the whole suite, each test gets a fresh engine. Tests skip only when no
// GL 3.3 context can be made.
template <int Width, int Height>
class OffscreenGlTest : public SceneTest {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowSettings windowSettings;
    windowSettings.width = Width;
    windowSettings.height = Height;
    windowSettings.offscreen = true;
    windowSettings.vsync = false;
    s_window = platform::Window::Open(windowSettings, &s_error).release();
  }
  static void TearDownTestSuite() {
    delete s_window;
    s_window = nullptr;
  }

  // Draws one frame and reads it back. Set PT_KEEP_SHOTS=<folder> to keep every image drawn,
  // named after the test, for a look.
  platform::PixelImage Draw() {
    Frames(1);
    platform::PixelImage image = renderer->ReadPixels();
    if (const char* keep = std::getenv("PT_KEEP_SHOTS")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      platform::WritePng(
          std::filesystem::path(keep) / (std::string(info->name()) + "_" + std::to_string(++_shots) + ".png"), image);
    }
    return image;
  }

  platform::Renderer* renderer = nullptr;
  static inline platform::Window* s_window = nullptr;
  static inline std::string s_error;

 private:
  int _shots = 0;
};

}  // namespace testing_support
