#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Process-wide application facts and requests: frame rate target, quit, version.
class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int frameRate);
  static void Quit();
  static bool quitRequested();
  static std::string_view version();
  // Clears the quit request and the frame rate target (tests).
  static void ResetStatics();
};

// Start-up hooks run once per application run, after the first scene has loaded.
class StartupHooks {
 public:
  static void Register(std::string name, std::function<void()> hook);
  // Runs every registered hook once (guarded); later calls do nothing until Reset().
  static void RunAll();
  static void Reset();
};

}  // namespace platform
