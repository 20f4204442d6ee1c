#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/WindowRunner.h"
#include "platform/scene/Engine.h"

namespace app_test {

// One step of a windowed scenario: run every frame until it returns true.
using Step = std::function<bool()>;

// The shipped game from the loader in the real windowed loop (SDL's offscreen driver, 270x480)
// over `dataDir`, through `steps`, each given 20 s at most. `engine` points at the running engine
// while the steps run; `onEvent` sees the window's events. False when no GL context could be made.
inline bool PlaySteps(const std::filesystem::path& dataDir, const std::vector<Step>& steps, platform::Engine*& engine,
                      std::function<void(const platform::WindowEvent&)> onEvent = {}) {
  constexpr int kStepFrames = 20 * 60;
  platform::RunOptions run;
  run.contentDir = PT_CONTENT_DIR;
  run.dataDir = dataDir;
  run.startScene = "Loader";
  run.seconds = 120;
  platform::WindowOptions window;
  window.offscreen = true;
  window.width = 270;
  window.height = 480;
  window.samples = 1;
  window.onEvent = std::move(onEvent);
  std::size_t current = 0;
  int frames = 0;
  int stepFrames = 0;
  window.onFrame = [&](platform::Engine& running) {
    engine = &running;
    ++frames;
    if (current < steps.size() && steps[current]()) {
      ++current;
      stepFrames = 0;
    }
    if (++stepFrames > kStepFrames) ADD_FAILURE() << "step " << current << " did not finish within 20 s";
    if (current == steps.size() || stepFrames > kStepFrames) platform::Application::Quit();
  };
  const int code = platform::RunWindowed(run, window);
  engine = nullptr;
  if (code == 2) return false;
  EXPECT_EQ(code, 0);
  EXPECT_EQ(current, steps.size()) << "after " << frames << " frames";
  return true;
}

}  // namespace app_test
