#include "platform/time/Time.h"

#include <cmath>

namespace platform {

namespace {

// Scaled time that is covered by fixed steps only up to this fraction of a step is treated
// as a whole step, so float frame deltas that sum to a step a hair short still trigger it.
constexpr double kStepTolerance = 1e-4;
constexpr float kMaxTimeScale = 100.f;
constexpr float kMinFixedDeltaTime = 0.0001f;

struct State {
  int frameCount = 0;
  float timeScale = 1.f;
  float fixedDeltaTime = Time::DefaultFixedDeltaTime;
  float unscaledDeltaTime = 0.f;
  float deltaTime = 0.f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double fixedAccumulator = 0.0;  // scaled time not yet covered by fixed steps
  double levelLoadTime = 0.0;
  int fixedSteps = 0;
  bool inFixedStep = false;
};

State g;

}  // namespace

float Time::deltaTime() { return g.inFixedStep ? g.fixedDeltaTime : g.deltaTime; }
float Time::unscaledDeltaTime() { return g.unscaledDeltaTime; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
float Time::unscaledTime() { return static_cast<float>(g.unscaledTime); }
float Time::fixedDeltaTime() { return g.fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(g.fixedTime); }
float Time::timeScale() { return g.timeScale; }
int Time::frameCount() { return g.frameCount; }
float Time::timeSinceLevelLoad() {
  // A fixed step may sit slightly before the load moment; it reads as 0, not negative.
  const double since = timeAsDouble() - g.levelLoadTime;
  return since > 0.0 ? static_cast<float>(since) : 0.f;
}
float Time::realtimeSinceStartup() { return static_cast<float>(g.unscaledTime); }
bool Time::inFixedTimeStep() { return g.inFixedStep; }
double Time::timeAsDouble() { return g.inFixedStep ? g.fixedTime : g.time; }
double Time::unscaledTimeAsDouble() { return g.unscaledTime; }

void Time::SetTimeScale(float scale) {
  if (!(scale > 0.f)) scale = 0.f;  // also catches NaN
  if (scale > kMaxTimeScale) scale = kMaxTimeScale;
  g.timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
  if (std::isnan(seconds)) return;
  g.fixedDeltaTime = seconds < kMinFixedDeltaTime ? kMinFixedDeltaTime : seconds;
}

void Time::Reset() { g = State{}; }

void Time::BeginFrame(float unscaledDt) {
  if (!(unscaledDt > 0.f) || std::isinf(unscaledDt)) unscaledDt = 0.f;
  g.inFixedStep = false;
  ++g.frameCount;
  g.unscaledDeltaTime = unscaledDt;
  g.deltaTime = unscaledDt * g.timeScale;
  g.unscaledTime += unscaledDt;
  g.time += g.deltaTime;

  const double step = g.fixedDeltaTime;
  g.fixedAccumulator += g.deltaTime;
  double due = std::floor(g.fixedAccumulator / step + kStepTolerance);
  if (due < 0.0) due = 0.0;
  if (due > MaxFixedStepsPerFrame) {
    // Skip what the cap drops so fixedTime keeps pace with time.
    const double dropped = due - MaxFixedStepsPerFrame;
    g.fixedTime += dropped * step;
    g.fixedAccumulator -= dropped * step;
    due = MaxFixedStepsPerFrame;
  }
  g.fixedAccumulator -= due * step;
  g.fixedSteps = static_cast<int>(due);
}

int Time::FixedStepsThisFrame() { return g.fixedSteps; }

void Time::EnterFixedStep() {
  g.fixedTime += g.fixedDeltaTime;
  g.inFixedStep = true;
}

void Time::ExitFixedStep() { g.inFixedStep = false; }

void Time::MarkLevelLoaded() { g.levelLoadTime = g.time; }

}  // namespace platform
