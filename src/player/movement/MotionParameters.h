#pragma once
#include <vector>

#include "platform/data/FieldCodecs.h"

namespace player {

// Movement numbers of a character. The player's movement components all share one instance
// (the configuration's), so an upgrade that changes it reaches them all at once.
struct MotionParameters {
  // World units per second at full joystick deflection.
  float MovementSpeed = 4.f;
  // Turning rate factor: degrees per second = RotationSpeed × 100.
  float RotationSpeed = 1.f;

  void Fields(platform::FieldVisitor& v) {
    v.FieldNotNegative("MovementSpeed", MovementSpeed);
    v.Field("RotationSpeed", RotationSpeed);
  }
};

// One value per upgrade level, from level 0.
struct FloatLevelData {
  std::vector<float> Levels;

  // The value of `level`. A level past the list gives the last value and a negative one the
  // first, each with a log line; an empty list gives `fallback` with a log line.
  float GetValue(int level, float fallback = 0.f) const;

  void Fields(platform::FieldVisitor& v) { v.FieldNotNegative("Levels", Levels); }
};

// A value that grows by a fixed step per level.
template <class T>
struct IncrementData {
  T DefaultValue() const { return _defaultValue; }
  T Increment() const { return _increment; }
  T GetValue(int level) const { return static_cast<T>(_defaultValue + _increment * level); }

  void Fields(platform::FieldVisitor& v) {
    v.FieldNotNegative("DefaultValue", _defaultValue);
    v.FieldNotNegative("Increment", _increment);
  }

 private:
  T _defaultValue{};
  T _increment{};
};

using IntIncrementData = IncrementData<int>;

}  // namespace player
