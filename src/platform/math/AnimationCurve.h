#pragma once
#include <vector>

namespace platform {

// One key of a curve: the value at a time and the slopes (value per unit of time) arriving at it
// and leaving it. An infinite slope makes the segment hold its start value (a step).
struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  float inTangent = 0.f;
  float outTangent = 0.f;
};

// A keyed float curve: cubic Hermite between neighbouring keys, the first or last value outside
// them. Keys are expected in time order; SortKeys() puts them in it.
class AnimationCurve {
 public:
  std::vector<Keyframe> keys;

  AnimationCurve() = default;
  // Takes the keys and sorts them by time.
  explicit AnimationCurve(std::vector<Keyframe> keyframes);

  // 0 for an empty curve; the first key's value for NaN.
  float Evaluate(float t) const;

  // Stable, so keys with equal times keep their order (a jump at that time).
  void SortKeys();
  // Inserts in time order; returns the key's index.
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.f, 0.f}); }

  // A straight line between two keys; one key when the times are equal.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // A flat line of one value between two times.
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  // An S-shaped curve with flat ends between two keys.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
};

}  // namespace platform
