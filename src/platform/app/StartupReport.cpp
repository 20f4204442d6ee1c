/*
 * Measures the phases of a start with successive laps of a steady clock and formats them as one
 * log line.
 */
#include "platform/app/StartupReport.h"

#include <cmath>

namespace platform {
namespace {

// Each figure is rounded by itself, so the parts may not add up to the total: two phases of 1.4 ms
// print as 1 and 1, their sum as 3.
std::string Ms(double ms) { return std::to_string(static_cast<long long>(std::lround(ms))); }

}  // namespace

std::string StartupReport::Line() const {
  return "start: first frame " + Ms(TotalMs()) + " ms (window " + Ms(windowMs) + ", preparation " + Ms(prepareMs) +
         ", sound " + Ms(soundMs) + ", renderer " + Ms(rendererMs) + ", scene " + Ms(sceneMs) + ", first frame " +
         Ms(firstFrameMs) + "); programs: " + std::to_string(programsCached) + " from the cache, " +
         std::to_string(programsCompiled) + " compiled" +
         (soundDeviceMs > 0 ? "; sound device opened beside it in " + Ms(soundDeviceMs) + " ms" : std::string());
}

double StartupClock::Lap() {
  const auto now = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - _mark).count();
  // Reuses the same reading, so no time is lost between two laps.
  _mark = now;
  return ms;
}

StartupReport& LastStartupReport() {
  static StartupReport report;
  return report;
}

}  // namespace platform
