// The quick steps of four float tweens, turns, local moves or scales side by side in SSE
// registers, computed operation for operation as the one-at-a-time step computes them.
#include <bit>
#include <cstring>

#include "platform/math/SinCos.h"
#include "platform/scene/Transform.h"
#include "platform/tween/QuickEase.h"
#include "platform/tween/TweenManager.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace platform {

#if defined(__SSE2__)
namespace {

// Clamp01 of four, 0 for NaN (min and max return their second operand when one is NaN).
[[gnu::always_inline]] inline __m128 Unit4(__m128 t) {
  return _mm_max_ps(_mm_min_ps(_mm_set1_ps(1.f), t), _mm_setzero_ps());
}

[[gnu::always_inline]] inline __m128 Select4(__m128 mask, __m128 yes, __m128 no) {
  return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

// The eases QuickEase computes itself, operation for operation; false for the others.
[[gnu::always_inline]] inline bool Ease4(Ease ease, __m128 t, __m128& out) {
  const __m128 one = _mm_set1_ps(1.f);
  t = Unit4(t);
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      out = t;
      return true;
    case Ease::InQuad:
      out = _mm_mul_ps(t, t);
      return true;
    case Ease::OutQuad: {
      const __m128 u = _mm_sub_ps(one, t);
      out = _mm_sub_ps(one, _mm_mul_ps(u, u));
      return true;
    }
    case Ease::InOutQuad: {
      const __m128 half = _mm_set1_ps(0.5f), two = _mm_set1_ps(2.f);
      const __m128 low = _mm_mul_ps(two, t), high = _mm_sub_ps(two, _mm_mul_ps(two, t));
      out = Select4(_mm_cmplt_ps(t, half), _mm_mul_ps(_mm_mul_ps(low, low), half),
                    _mm_sub_ps(one, _mm_mul_ps(_mm_mul_ps(high, high), half)));
      return true;
    }
    case Ease::InCubic:
      out = _mm_mul_ps(_mm_mul_ps(t, t), t);
      return true;
    case Ease::OutCubic: {
      const __m128 u = _mm_sub_ps(one, t);
      out = _mm_sub_ps(one, _mm_mul_ps(_mm_mul_ps(u, u), u));
      return true;
    }
    default:
      return false;
  }
}

// SinCos of four, operation for operation; false when one is too large for the reduction or not a number.
[[gnu::always_inline]] inline bool SinCos4(__m128 x, __m128& s, __m128& c) {
  const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.f), x);
  if (_mm_movemask_ps(_mm_cmplt_ps(magnitude, _mm_set1_ps(8192.f))) != 0xF) return false;
  const __m128 half = _mm_or_ps(_mm_set1_ps(0.5f), _mm_and_ps(_mm_set1_ps(-0.f), x));
  const __m128i quarter = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(0.636619772f)), half));
  const __m128 j = _mm_cvtepi32_ps(quarter);
  const __m128 r = _mm_sub_ps(_mm_sub_ps(_mm_sub_ps(x, _mm_mul_ps(j, _mm_set1_ps(1.5703125f))),
                                         _mm_mul_ps(j, _mm_set1_ps(4.837512969970703125e-4f))),
                              _mm_mul_ps(j, _mm_set1_ps(7.54978995489188216e-8f)));
  const __m128 z = _mm_mul_ps(r, r);
  __m128 sinR = _mm_sub_ps(
      _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(-1.9515295891e-4f), z), _mm_set1_ps(8.3321608736e-3f)), z),
      _mm_set1_ps(1.6666654611e-1f));
  sinR = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(sinR, z), r), r);
  __m128 cosR = _mm_add_ps(
      _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(_mm_set1_ps(2.443315711809948e-5f), z), _mm_set1_ps(1.388731625493765e-3f)), z),
      _mm_set1_ps(4.166664568298827e-2f));
  cosR = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(_mm_mul_ps(cosR, z), z), _mm_mul_ps(_mm_set1_ps(0.5f), z)), _mm_set1_ps(1.f));
  const __m128i one = _mm_set1_epi32(1), two = _mm_set1_epi32(2);
  const __m128 odd = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(quarter, one), one));
  const __m128 sinSign = _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(quarter, two), 30));
  const __m128 cosSign = _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(_mm_add_epi32(quarter, one), two), 30));
  s = _mm_xor_ps(Select4(odd, cosR, sinR), sinSign);
  c = _mm_xor_ps(Select4(odd, sinR, cosR), cosSign);
  return true;
}

// The clock and ease of four records of one kind, ease and flags (but for the direction): their
// elapsed time and eased progress; in `ready`, bit i + 4 set when record i is alike the first, and
// bit i when it is also within its loop. False when the first is not a quick tween of `kind` with an
// ease computed here.
[[gnu::always_inline]] inline bool StepFourClocks(const LiveTween* live, TweenKind kind, Ease defaultEase, float dt,
                                                  float unscaledDt, __m128& elapsed, __m128& eased, int& ready) {
  using Live = LiveTween;
  static_assert(offsetof(Live, loopStart) == offsetof(Live, elapsed) + 4 &&
                    offsetof(Live, invDuration) == offsetof(Live, elapsed) + 8 &&
                    offsetof(Live, kind) == offsetof(Live, elapsed) + 12 &&
                    offsetof(Live, ease) == offsetof(Live, kind) + 1 &&
                    offsetof(Live, flags) == offsetof(Live, kind) + 2,
                "one load takes a record's clock and kind, ease and flags");
  // Rows: elapsed, loop start, 1 / duration, kind | ease << 8 | flags << 16 (little-endian bytes).
  elapsed = _mm_loadu_ps(&live[0].elapsed);
  __m128 loopStart = _mm_loadu_ps(&live[1].elapsed), invDuration = _mm_loadu_ps(&live[2].elapsed),
         meta = _mm_loadu_ps(&live[3].elapsed);
  _MM_TRANSPOSE4_PS(elapsed, loopStart, invDuration, meta);
  const __m128i bits = _mm_castps_si128(meta);
  const int first = _mm_cvtsi128_si32(bits);
  const auto firstFlags = static_cast<std::uint8_t>(first >> 16);
  if ((first & 0xFF) != static_cast<int>(kind) || !(firstFlags & Live::kQuick)) return false;
  const auto ease = static_cast<Ease>((first >> 8) & 0xFF);
  const int backwardsBit = Live::kBackwards << 16;
  const int key = 0x00FFFFFF & ~backwardsBit;
  const __m128i same = _mm_cmpeq_epi32(_mm_and_si128(bits, _mm_set1_epi32(key)), _mm_set1_epi32(first & key));

  elapsed = _mm_add_ps(elapsed, _mm_set1_ps((firstFlags & Live::kUnscaled) ? unscaledDt : dt));
  __m128 progress = _mm_mul_ps(_mm_sub_ps(elapsed, loopStart), invDuration);
  const __m128 within = _mm_cmplt_ps(progress, _mm_set1_ps(1.f));
  const __m128 backwards = _mm_castsi128_ps(
      _mm_cmpeq_epi32(_mm_and_si128(bits, _mm_set1_epi32(backwardsBit)), _mm_set1_epi32(backwardsBit)));
  progress = Select4(backwards, _mm_sub_ps(_mm_set1_ps(1.f), progress), progress);
  if (!Ease4(ease == Ease::Unset ? defaultEase : ease, progress, eased)) return false;
  const int alike = _mm_movemask_ps(_mm_castsi128_ps(same));
  ready = alike << 4 | (_mm_movemask_ps(within) & alike);
  return true;
}

}  // namespace

[[gnu::always_inline]] inline std::size_t TweenManager::StepFourFloats(Live* live, const Timing* timings, float dt,
                                                                       float unscaledDt) const {
  static_assert(offsetof(Live::Scalar, change) == 4 && offsetof(Live::Scalar, target) == 8,
                "one load takes a float tween's data");
  __m128 elapsed, eased;
  int within = 0;
  if (!StepFourClocks(live, Kind::FloatAt, defaultEase, dt, unscaledDt, elapsed, eased, within)) return 0;
  // from and change of each record side by side; a target would need its own check.
  const auto pair = [&](int i) {
    return _mm_castpd_ps(_mm_load_sd(reinterpret_cast<const double*>(&live[i].data.scalar.from)));
  };
  const __m128 low = _mm_unpacklo_ps(pair(0), pair(1)), high = _mm_unpacklo_ps(pair(2), pair(3));
  const __m128 from = _mm_movelh_ps(low, high), change = _mm_movehl_ps(high, low);
  int eligible = within >> 4;
  for (int i = 0; i < 4; ++i)
    if (live[i].data.scalar.target) eligible &= ~(1 << i);
  const __m128 value = _mm_add_ps(from, _mm_mul_ps(change, eased));
  if (eligible == 0xF && (within & 0xF) == 0xF) {  // the common case: all four within their loops
    alignas(16) float elapsedOut[4], valueOut[4];
    _mm_store_ps(elapsedOut, elapsed);
    _mm_store_ps(valueOut, value);
    for (int i = 0; i < 4; ++i) {
      live[i].elapsed = elapsedOut[i];
      *static_cast<float*>(live[i].out) = valueOut[i];
    }
    return 4;
  }
  alignas(16) float elapsedOut[4], valueOut[4];
  _mm_store_ps(elapsedOut, elapsed);
  _mm_store_ps(valueOut, value);
  std::size_t count = 0;
  for (; count < 4 && (eligible >> count & 1); ++count) {  // in order: up to the first that needs more
    Live& one = live[count];
    float value = valueOut[count];
    if (within >> count & 1) {
      one.elapsed = elapsedOut[count];
    } else {  // into its next loop, as the one-at-a-time step goes
      float progress = 0.f;
      if (!EnterLoop(timings[count], elapsedOut[count], one, progress)) break;
      value = one.data.scalar.from + one.data.scalar.change * QuickEase(Resolved(one.ease), progress);
    }
    *static_cast<float*>(one.out) = value;
  }
  return count;
}

static_assert(sizeof(Quat) == 4 * sizeof(float) && offsetof(Quat, x) == 0 && offsetof(Quat, w) == 12,
              "a quaternion is stored x, y, z, w");

[[gnu::always_inline]] inline std::size_t TweenManager::StepFourTurns(Live* live, const Timing* timings, float dt,
                                                                      float unscaledDt) const {
  __m128 elapsed, eased;
  int ready = 0;
  if (!StepFourClocks(live, Kind::LocalRotation, defaultEase, dt, unscaledDt, elapsed, eased, ready)) return 0;
  // In order, up to the first that differs; only those are records of turns, with a token.
  int count = std::countr_one(static_cast<unsigned>(ready >> 4));
  Transform* written[4];
  for (int i = 0; i < count; ++i) {
    written[i] = static_cast<Transform*>(static_cast<const LifeToken*>(live[i].out)->target);
    if (!written[i]) count = i;
  }
  if (count == 0) return 0;
  const __m128 taken = _mm_castsi128_ps(_mm_cmplt_epi32(_mm_set_epi32(3, 2, 1, 0), _mm_set1_epi32(count)));
  const __m128 angle = _mm_and_ps(taken, _mm_set_ps(live[3].data.turn.angle, live[2].data.turn.angle,
                                                    live[1].data.turn.angle, live[0].data.turn.angle));
  __m128 sine, cosine;
  if (!SinCos4(_mm_and_ps(taken, _mm_mul_ps(eased, angle)), sine, cosine)) return 0;
  // Angle 0: from + ortho * e, as TurnAt.
  const __m128 still = _mm_cmpeq_ps(angle, _mm_setzero_ps());
  sine = Select4(still, eased, sine);
  cosine = Select4(still, _mm_set1_ps(1.f), cosine);
  alignas(16) float elapsedOut[4], sineOut[4], cosineOut[4];
  _mm_store_ps(elapsedOut, elapsed);
  _mm_store_ps(sineOut, sine);
  _mm_store_ps(cosineOut, cosine);
  for (int i = 0; i < count; ++i) {
    float sin = sineOut[i], cos = cosineOut[i];
    if (ready >> i & 1) {
      live[i].elapsed = elapsedOut[i];
    } else {  // into its next loop, as the one-at-a-time step goes
      float progress = 0.f;
      if (!EnterLoop(timings[i], elapsedOut[i], live[i], progress)) return static_cast<std::size_t>(i);
      const float e = QuickEase(Resolved(live[i].ease), progress);
      sin = e;
      cos = 1.f;
      if (live[i].data.turn.angle != 0.f) SinCos(e * live[i].data.turn.angle, sin, cos);
    }
    const __m128 q = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(live[i].data.turn.from), _mm_set1_ps(cos)),
                                _mm_mul_ps(_mm_loadu_ps(live[i].data.turn.ortho), _mm_set1_ps(sin)));
    Quat rotation;  // x, y, z, w in memory, as the record keeps them
    std::memcpy(&rotation, &q, sizeof rotation);
    written[i]->SetLocalRotationUnit(rotation);
  }
  return static_cast<std::size_t>(count);
}

// Local moves and scales: from + change · e for each of the four, three components at once.
template <TweenKind K>
[[gnu::always_inline]] inline std::size_t TweenManager::StepFourVectors(Live* live, const Timing* timings, float dt,
                                                                        float unscaledDt) const {
  static_assert(offsetof(Live::Vector, change) == 12 && offsetof(Live, data) + sizeof(Live::Vector) + 4 <= sizeof(Live),
                "a four-float load of `change` stays within the record");
  __m128 elapsed, eased;
  int ready = 0;
  if (!StepFourClocks(live, K, defaultEase, dt, unscaledDt, elapsed, eased, ready)) return 0;
  // In order, up to the first that differs; only those are records of this kind, with a token.
  int count = std::countr_one(static_cast<unsigned>(ready >> 4));
  Transform* written[4];
  for (int i = 0; i < count; ++i) {
    written[i] = static_cast<Transform*>(static_cast<const LifeToken*>(live[i].out)->target);
    if (!written[i]) count = i;
  }
  alignas(16) float elapsedOut[4], easedOut[4];
  _mm_store_ps(elapsedOut, elapsed);
  _mm_store_ps(easedOut, eased);
  for (int i = 0; i < count; ++i) {
    float e = easedOut[i];
    if (ready >> i & 1) {
      live[i].elapsed = elapsedOut[i];
    } else {  // into its next loop, as the one-at-a-time step goes
      float progress = 0.f;
      if (!EnterLoop(timings[i], elapsedOut[i], live[i], progress)) return static_cast<std::size_t>(i);
      e = QuickEase(Resolved(live[i].ease), progress);
    }
    const Live::Vector& v = live[i].data.vector;
    alignas(16) float xyz[4];
    _mm_store_ps(xyz, _mm_add_ps(_mm_loadu_ps(v.from), _mm_mul_ps(_mm_loadu_ps(v.change), _mm_set1_ps(e))));
    if constexpr (K == Kind::LocalPosition)
      written[i]->SetLocalPosition(Vec3(xyz[0], xyz[1], xyz[2]));
    else
      written[i]->SetLocalScale(Vec3(xyz[0], xyz[1], xyz[2]));
  }
  return static_cast<std::size_t>(count);
}

std::size_t TweenManager::RunFours(LoopList& l, Kind kind, std::size_t i, std::size_t n, float dt,
                                   float unscaledDt) const {
  if (kind == Kind::FloatAt) {
    for (std::size_t stepped = 4; stepped == 4 && i + 4 <= n; i += stepped)
      stepped = StepFourFloats(&l.live[i], &l.timings[i], dt, unscaledDt);
  } else if (kind == Kind::LocalRotation) {
    for (std::size_t stepped = 4; stepped == 4 && i + 4 <= n; i += stepped)
      stepped = StepFourTurns(&l.live[i], &l.timings[i], dt, unscaledDt);
  } else if (kind == Kind::LocalPosition) {
    for (std::size_t stepped = 4; stepped == 4 && i + 4 <= n; i += stepped)
      stepped = StepFourVectors<Kind::LocalPosition>(&l.live[i], &l.timings[i], dt, unscaledDt);
  } else if (kind == Kind::Scale) {
    for (std::size_t stepped = 4; stepped == 4 && i + 4 <= n; i += stepped)
      stepped = StepFourVectors<Kind::Scale>(&l.live[i], &l.timings[i], dt, unscaledDt);
  }
  return i;
}

#else

std::size_t TweenManager::RunFours(LoopList&, Kind, std::size_t i, std::size_t, float, float) const { return i; }

#endif

}  // namespace platform
