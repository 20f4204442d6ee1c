#pragma once
#include "platform/data/FieldCodecs.h"

namespace utilities {

// A countdown the caller ticks with the frame time. It stops counting once it reaches zero,
// so the overshoot of the last tick stays visible in currentTime.
class Timer {
 public:
  explicit Timer(float initTime = 0.f) : initTime(initTime), currentTime(initTime) {}

  void Reload() { currentTime = initTime; }
  void ChangeInitTime(float newInitTime) {
    initTime = newInitTime;
    currentTime = newInitTime;
  }
  void Update(float deltaTime) {
    if (currentTime > 0.f) currentTime -= deltaTime;
  }
  bool IsFinish() const { return currentTime <= 0.f; }

  void Fields(platform::FieldVisitor& v) {
    v.Field("initTime", initTime);
    v.Field("currentTime", currentTime);
  }

  float initTime;
  float currentTime;
};

}  // namespace utilities
