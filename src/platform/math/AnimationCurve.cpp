/*
 * Evaluates and builds keyed curves. Evaluate answers times outside the keys with the end values,
 * otherwise finds the segment around the time and lets Hermite blend its two keys. The
 * constructor, AddKey and the factories leave the keys in time order; code that edits the public
 * list directly has to call SortKeys itself.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Hermite(const Keyframe& k0, const Keyframe& k1, float t) {
  const float dt = k1.time - k0.time;
  if (!(dt > 0.f)) return k1.value;  // unsorted keys: no division by a zero or negative span
  // Slopes are per unit of time but the polynomials run over s from 0 to 1, so they are scaled by
  // the span. With keys (0, 0) and (2, 4) and flat tangents, t = 1 gives s = 0.5 and the value 2.
  const float m0 = k0.outTangent * dt;
  const float m1 = k1.inTangent * dt;
  // Tested before the sum, where an infinite tangent times a zero weight would give NaN.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  return (2.f * s3 - 3.f * s2 + 1.f) * k0.value + (s3 - 2.f * s2 + s) * m0 + (-2.f * s3 + 3.f * s2) * k1.value +
         (s3 - s2) * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) { SortKeys(); }

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0.f;
  // NaN fails every comparison, so without its own test it would reach the interpolation.
  if (std::isnan(t) || t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Curves hold a handful of keys; a linear scan is as fast as a search and needs no ordering
  // guarantee to stay well defined.
  std::size_t i = 1;
  while (i + 1 < keys.size() && keys[i].time <= t) ++i;
  // At least two keys exist here, and i is the first key later than t. With times 0, 1, 3 and t =
  // 1, i is 2: a key's time belongs to the segment it starts.
  return Hermite(keys[i - 1], keys[i], t);
}

void AnimationCurve::SortKeys() {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(Keyframe key) {
  // Needs sorted keys. The new key goes after those with the same time: adding 1 to times 0, 1, 1,
  // 2 returns index 3.
  auto at =
      std::upper_bound(keys.begin(), keys.end(), key.time, [](float time, const Keyframe& k) { return time < k.time; });
  const auto index = at - keys.begin();
  keys.insert(at, key);
  return static_cast<int>(index);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  AnimationCurve curve;
  if (timeStart == timeEnd) {
    curve.keys.push_back(Keyframe{timeStart, valueStart, 0.f, 0.f});
    return curve;
  }
  // Using the slope for both tangents reduces the cubic to a straight line. Swapped ends keep the
  // same slope, as both differences change sign, so sorting afterwards is enough.
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  curve.keys = {Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}};
  curve.SortKeys();
  return curve;
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  AnimationCurve curve;
  if (timeStart == timeEnd) {
    curve.keys.push_back(Keyframe{timeStart, valueStart, 0.f, 0.f});
    return curve;
  }
  // Flat ends reduce the cubic to 3s² - 2s³: a quarter of the way in time covers about 0.156 of
  // the change in value.
  curve.keys = {Keyframe{timeStart, valueStart, 0.f, 0.f}, Keyframe{timeEnd, valueEnd, 0.f, 0.f}};
  curve.SortKeys();
  return curve;
}

}  // namespace platform
