/*
 * Computes eased values between a start and an end, as a straight line, a line plus an arc, or a
 * Bézier curve. The Bézier helpers clamp their parameter, so they do not run past the end points.
 */
#include "tweening/TweenEase.h"

#include <algorithm>

namespace tweening {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

float LinearEase::Apply(float start, float end, float value) const {
  return Lerp(start, end, std::clamp(value, 0.f, 1.f));
}

// The arc is 0 at both ends and 1 halfway: from 0 to 10 with target height 2, value 0.5 gives 5 +
// 2 = 7. Prepare sets that height from the speed, so it comes first.
float ParabolaEase::Apply(float start, float end, float value) const {
  const float arc = 1.f - 4.f * (value - 0.5f) * (value - 0.5f);
  return Lerp(start, end, std::clamp(value, 0.f, 1.f)) + arc * _targetArcHeight;
}

// From 0 to 10 with a bend of 4 the middle control is 14, and value 0.5 gives 7 + 2.5 = 9.5.
float QuadraticBezierEase::Apply(float start, float end, float value) const {
  return BezierUtils::GetPointQuadratic(value, start, end + _bending.x, end);
}

float BezierUtils::GetPointQuadratic(float t, float p0, float p1, float p2) {
  t = std::clamp(t, 0.f, 1.f);
  const float u = 1.f - t;
  return u * u * p0 + 2.f * t * u * p1 + t * t * p2;
}

float BezierUtils::GetPointCubic(float t, float p0, float p1, float p2, float p3) {
  t = std::clamp(t, 0.f, 1.f);
  const float u = 1.f - t;
  return u * u * u * p0 + 3.f * t * u * u * p1 + 3.f * t * t * u * p2 + t * t * t * p3;
}

}  // namespace tweening
