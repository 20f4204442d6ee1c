#pragma once
#include <filesystem>
#include <functional>

#include "platform/app/HeadlessRunner.h"
#include "platform/window/WindowEvent.h"

namespace platform {

class Engine;
class Renderer;

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;
  // No display: SDL's offscreen driver, fixed 1/60 s frames for RunOptions::seconds.
  bool offscreen = false;
  std::filesystem::path screenshot;     // offscreen: written after the last frame (empty: none)
  int screenshotEvery = 0;              // offscreen: also every N frames (0: never)...
  std::filesystem::path screenshotDir;  // ...as frame_00060.png etc. in this folder (default: ".")
  int samples = 4;                      // multisampling of the 3D image
  // Every window event except Quit, in order, before the frame it belongs to.
  std::function<void(const WindowEvent&)> onEvent;
  // After the engine and renderer exist, before the start scene loads (wire services here).
  std::function<void(Engine&, Renderer&)> onStart;
  // After every frame.
  std::function<void(Engine&)> onFrame;
};

// Runs the game in a window (or offscreen): opens it, creates the engine and renderer, loads
// the start scene, runs the start-up hooks, then loops polling events, stepping frames,
// presenting and pacing; at the end the engine shuts down and the preferences are flushed. The
// window going away or coming back (ApplicationPause) reaches every behaviour as
// OnApplicationPause(true / false), and going away commits the preferences at once.
// Returns the exit code; non-zero with one clear line when no GL 3.3 context can be made.
int RunWindowed(const RunOptions& options, const WindowOptions& window);

}  // namespace platform
