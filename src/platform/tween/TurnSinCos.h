#pragma once
#include "platform/math/SinCos.h"

namespace platform {

// The largest angle of the quarter-turn form: pi/2 rounded up, which the angle of a turn between
// two rotations the short way round never exceeds.
inline constexpr float kQuarterTurn = 1.57079649f;

// sin(x) and cos(x) for the angle a turn tween has reached. A turn is at most a quarter of a full
// one (the short way round), so with an ease within [0, 1] the angle is within [0, pi/2]: there
// it is taken as r + pi/4 with r within [-pi/4, pi/4], where Cephes' polynomials hold without a
// reduction, and sin = (cos r + sin r)·√½, cos = (cos r - sin r)·√½. Other angles (eases that
// overshoot) go to SinCos. The four-at-a-time step computes the same operation for operation.
inline void TurnSinCos(float x, float& s, float& c) {
  if (!(x >= 0.f && x <= kQuarterTurn)) return SinCos(x, s, c);
  const float r = x - 0.785398185f;
  const float z = r * r;
  const float sinR = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * r + r;
  const float cosR =
      ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z - 0.5f * z + 1.f;
  s = (cosR + sinR) * 0.707106781f;
  c = (cosR - sinR) * 0.707106781f;
}

}  // namespace platform
