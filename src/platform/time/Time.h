#pragma once

namespace platform {

// Frame time as the game reads it (float seconds), driven by the frame loop.
// Accumulators are doubles so hours of play do not drift; the read API hands out floats.
// realtimeSinceStartup is the unscaled frame time, not the wall clock, so runs are deterministic.
class Time {
 public:
  // A long hitch runs at most this many fixed steps in one frame; the rest of that time is
  // skipped by the simulation (fixedTime jumps ahead) instead of piling up into later frames.
  static constexpr int MaxFixedStepsPerFrame = 10;
  static constexpr float DefaultFixedDeltaTime = 0.02f;

  // ---- read API ----
  // Inside a fixed step: fixedDeltaTime.
  static float deltaTime();
  static float unscaledDeltaTime();
  // Inside a fixed step: fixedTime.
  static float time();
  static float unscaledTime();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static int frameCount();
  static float timeSinceLevelLoad();
  static float realtimeSinceStartup();
  static bool inFixedTimeStep();
  // Full-precision reads of time() and unscaledTime() for timers that must not lose precision.
  static double timeAsDouble();
  static double unscaledTimeAsDouble();

  // ---- setters ----
  // Negative or NaN clamps to 0 (paused); capped at 100.
  static void SetTimeScale(float scale);
  // NaN is ignored; values below 0.0001 s clamp to it.
  static void SetFixedDeltaTime(float seconds);

  // ---- driver API (the frame loop) ----
  // Back to frame 0, time 0, scale 1, fixed step 0.02 s.
  static void Reset();
  // Starts a frame that lasted `unscaledDt` real seconds (negative or NaN counts as 0): advances
  // the frame count, both clocks and the deltas, and works out the fixed steps this frame runs.
  static void BeginFrame(float unscaledDt);
  // Fixed steps due in the current frame (0..MaxFixedStepsPerFrame), from the scaled time
  // accumulated since the last step.
  static int FixedStepsThisFrame();
  // Brackets one fixed step: fixedTime advances by fixedDeltaTime on entry.
  static void EnterFixedStep();
  static void ExitFixedStep();
  // timeSinceLevelLoad restarts at 0.
  static void MarkLevelLoaded();
};

}  // namespace platform
