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
  // Opens a web address (http or https only) in the system's browser through the opener the
  // runner installed; without one (headless) the request is only logged. Other schemes are refused
  // with an error line, so data can never make the game open a file or run a program.
  static bool OpenURL(std::string_view url);
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  // The last address OpenURL accepted (tests and the state dump).
  static const std::string& lastOpenedUrl();
  // Records that the game cannot go on: a content file that could not be loaded, or the terms that
  // could not be asked. The first message is kept and logged as an error. The runners end a
  // headless or offscreen run with exit code 1 and show the message on an error screen in a window.
  static void Fail(std::string_view message);
  // The first failure of this run (empty while there is none).
  static const std::string& failure();
  // Clears the quit request, the frame rate target, the opener, the last address and the failure (tests).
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
