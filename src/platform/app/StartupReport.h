#pragma once
#include <chrono>
#include <string>

namespace platform {

// How long a window or offscreen run took to show its first frame, phase by phase (milliseconds
// from the start of the run): the window and GL context, the run's preparation (saved progress,
// content), the sound device, the renderer (its programs), the start scene, the first frame.
struct StartupReport {
  double windowMs = 0, prepareMs = 0, soundMs = 0, rendererMs = 0, sceneMs = 0, firstFrameMs = 0;
  // How long the sound device took to open on its worker, beside the phases above (0: not opened).
  double soundDeviceMs = 0;
  int programsCompiled = 0, programsCached = 0;
  bool complete = false;  // the first frame was drawn

  double TotalMs() const { return windowMs + prepareMs + soundMs + rendererMs + sceneMs + firstFrameMs; }
  // "start: first frame 312 ms (window 80, preparation 5, sound 0, renderer 1, scene 4, first frame 210);
  // programs: 3 from the cache, 0 compiled; sound device opened beside it in 105 ms"
  std::string Line() const;
};

// Times the phases of one start as they end.
class StartupClock {
 public:
  StartupClock() : _mark(std::chrono::steady_clock::now()) {}
  // Milliseconds since the last lap (or the start).
  double Lap();

 private:
  std::chrono::steady_clock::time_point _mark;
};

// The report of the last window or offscreen run of this process.
StartupReport& LastStartupReport();

}  // namespace platform
