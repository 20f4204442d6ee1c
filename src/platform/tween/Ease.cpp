/*
 * Maps a tween's linear progress to eased progress with one closed-form curve per ease, holding no
 * state. EaseEvaluate clamps its input once, then picks the formula; the power and bounce families
 * share small helpers, and the other curves are written out in place. In and Out forms mirror each
 * other, while InOut forms squeeze both into halves that meet at 0.5. QuickEase repeats the
 * quadratic and cubic formulas inline and sends other curves here, so a change to those must be
 * made in both places.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/Math.h"

namespace platform {
namespace {

// Sets how far Back overshoots: InBack dips to about -0.1 near t = 0.42 before rising.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Turns the scaled time into a sine angle: 10t with a period of 3 swings once per 0.3 of t, and
// the InOut form, 20t with 4.5, once per 0.225.
constexpr float kElastic = 2.f * Pi / 3.f;
constexpr float kElasticInOut = 2.f * Pi / 4.5f;

// Four parabolas of the same steepness. Because d * d equals n, each arc meets the next at exactly
// 1: at t = 1/d the first gives n/d² = 1 and the second 0.25 + 0.75 = 1. The added constants are
// the low points of the rebounds.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// t^p, mirrored for Out and joined at 0.5 for InOut.
float PowIn(float t, int p) {
  float r = 1.f;
  for (int i = 0; i < p; ++i) r *= t;
  return r;
}
float PowOut(float t, int p) { return 1.f - PowIn(1.f - t, p); }
// With p = 2 and t = 0.75, the second half gives 1 - 0.5² * 0.5 = 0.875.
float PowInOut(float t, int p) { return t < 0.5f ? PowIn(2.f * t, p) * 0.5f : 1.f - PowIn(2.f - 2.f * t, p) * 0.5f; }

}  // namespace

float EaseEvaluate(Ease ease, float t) {
  // The clamp also keeps the square roots of the Circ curves from going negative.
  t = Clamp01(t);
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.f - std::cos(t * Pi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * Pi * 0.5f);
    case Ease::InOutSine:
      return -(std::cos(Pi * t) - 1.f) * 0.5f;
    case Ease::InQuad:
      return PowIn(t, 2);
    case Ease::OutQuad:
      return PowOut(t, 2);
    case Ease::InOutQuad:
      return PowInOut(t, 2);
    case Ease::InCubic:
      return PowIn(t, 3);
    case Ease::OutCubic:
      return PowOut(t, 3);
    case Ease::InOutCubic:
      return PowInOut(t, 3);
    case Ease::InQuart:
      return PowIn(t, 4);
    case Ease::OutQuart:
      return PowOut(t, 4);
    case Ease::InOutQuart:
      return PowInOut(t, 4);
    case Ease::InQuint:
      return PowIn(t, 5);
    case Ease::OutQuint:
      return PowOut(t, 5);
    case Ease::InOutQuint:
      return PowInOut(t, 5);
    case Ease::InExpo:
      // The exponential alone gives 2^-10, about 0.001, at t = 0, so the end is returned exactly.
      return t <= 0.f ? 0.f : std::exp2(10.f * t - 10.f);
    case Ease::OutExpo:
      return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
    case Ease::InOutExpo:
      if (t <= 0.f || t >= 1.f) return t;
      return t < 0.5f ? std::exp2(20.f * t - 10.f) * 0.5f : (2.f - std::exp2(-20.f * t + 10.f)) * 0.5f;
    case Ease::InCirc:
      return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) * 0.5f
                      : (std::sqrt(1.f - (2.f - 2.f * t) * (2.f - 2.f * t)) + 1.f) * 0.5f;
    case Ease::InElastic:
      if (t <= 0.f || t >= 1.f) return t;
      return -std::exp2(10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElastic);
    case Ease::OutElastic:
      if (t <= 0.f || t >= 1.f) return t;
      return std::exp2(-10.f * t) * std::sin((10.f * t - 0.75f) * kElastic) + 1.f;
    case Ease::InOutElastic:
      if (t <= 0.f || t >= 1.f) return t;
      // At t = 0.5 the sine is -1 and the power 1, so both halves give 0.5.
      return t < 0.5f ? -(std::exp2(20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut)) * 0.5f
                      : std::exp2(-20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOut) * 0.5f + 1.f;
    case Ease::InBack:
      return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.f * t;
        return u * u * ((kBackInOut + 1.f) * u - kBackInOut) * 0.5f;
      }
      const float u = 2.f * t - 2.f;
      return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) * 0.5f;
    }
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
  }
  // Reached only by a number outside the enum, for example from stored data; it plays as Linear.
  return t;
}

}  // namespace platform
