#pragma once
#include <cstdlib>
#include <memory>
#include <string>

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
    platform::WindowSpec windowSpec;
    windowSpec.width = Width;
    windowSpec.height = Height;
    windowSpec.offscreen = true;
    windowSpec.vsync = false;
    s_window = platform::Window::Open(windowSpec, &s_error).release();
  }
  static void TearDownTestSuite() {
    delete s_window;
    s_window = nullptr;
  }

  static inline platform::Window* s_window = nullptr;
  static inline std::string s_error;
};

}  // namespace testing_support
