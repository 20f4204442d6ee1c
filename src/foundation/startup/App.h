#pragma once

namespace foundation {

// Start-up: the target frame rate comes from ApplicationConfig.
class App {
 public:
  // Start-up hook, run once after the first scene has loaded.
  static void Init();
  static void SetTargetFrameRate(int frameRate);
};

}  // namespace foundation
