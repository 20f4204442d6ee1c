#pragma once
#include "platform/math/SinCos.h"

namespace platform {

// The largest angle of the quarter-turn form: pi/2 rounded up, which the angle of a turn between
// two rotations the short way round never exceeds.
inline constexpr float kQuarterTurn = 1.57079649f;

// sin(x) and cos(x) for the angle a turn tween has reached. A turn is at most a quarter of a full
// one (the short way round), so with an ease within [0, 1] the angle is within [0, pi/2]: there
// odd and even polynomials fitted to sine and cosine on that range hold without a reduction
// (within 2e-7 of both), evaluated in pairs of terms (z = x², z²) so that few steps wait on one
// another. Other angles (eases that overshoot) go to SinCos. The four-at-a-time step computes the
// same operation for operation.
inline constexpr float kTurnSin[4] = {-0.16666656732559204f, 0.008333021774888039f, -0.0001980690285563469f,
                                      2.6006150619650725e-06f};
inline constexpr float kTurnCos[4] = {-0.49999937415122986f, 0.041664090007543564f, -0.0013856590958312154f,
                                      2.3207885533338413e-05f};

inline void TurnSinCos(float x, float& s, float& c) {
  if (!(x >= 0.f && x <= kQuarterTurn)) return SinCos(x, s, c);
  const float z = x * x, z2 = z * z;
  const float sinTerms = (kTurnSin[0] + kTurnSin[1] * z) + z2 * (kTurnSin[2] + kTurnSin[3] * z);
  const float cosTerms = (kTurnCos[0] + kTurnCos[1] * z) + z2 * (kTurnCos[2] + kTurnCos[3] * z);
  s = x + (x * z) * sinTerms;
  c = 1.f + z * cosTerms;
}

}  // namespace platform
