#pragma once
#include "platform/tween/Ease.h"

namespace platform {

// Clamp01 and the eases most tweens use, computed exactly as EaseEvaluate computes them, without
// the calls; the others go to EaseEvaluate.
inline float Unit(float t) { return t != t ? 0.f : (t < 0.f ? 0.f : (t > 1.f ? 1.f : t)); }
[[gnu::always_inline]] inline float QuickEase(Ease ease, float t) {
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return Unit(t);
    case Ease::InQuad:
      t = Unit(t);
      return t * t;
    case Ease::OutQuad: {
      const float u = 1.f - Unit(t);
      return 1.f - u * u;
    }
    case Ease::InOutQuad: {
      t = Unit(t);
      if (t < 0.5f) {
        const float x = 2.f * t;
        return x * x * 0.5f;
      }
      const float x = 2.f - 2.f * t;
      return 1.f - x * x * 0.5f;
    }
    case Ease::InCubic:
      t = Unit(t);
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.f - Unit(t);
      return 1.f - u * u * u;
    }
    default:
      return EaseEvaluate(ease, t);
  }
}

}  // namespace platform
