// The quick steps of four float tweens, turns, local moves or scales side by side in SSE
// registers, computed operation for operation as the one-at-a-time step computes them.
#include <bit>
#include <cstring>

#include "platform/scene/Transform.h"
#include "platform/tween/QuickEase.h"
#include "platform/tween/TurnSinCos.h"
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

// Lane I of v in all four lanes (pshufd: one instruction that leaves v as it is).
template <int I>
[[gnu::always_inline]] inline __m128 Lane(__m128 v) {
  return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), _MM_SHUFFLE(I, I, I, I)));
}

// The four records' elapsed times, lane i into record i.
[[gnu::always_inline]] inline void StoreElapsed(LiveTween* live, __m128 elapsed) {
  _mm_store_ss(&live[0].elapsed, elapsed);
  _mm_store_ss(&live[1].elapsed, Lane<1>(elapsed));
  _mm_store_ss(&live[2].elapsed, Lane<2>(elapsed));
  _mm_store_ss(&live[3].elapsed, Lane<3>(elapsed));
}

// The transform a transform tween writes, null once it is gone.
[[gnu::always_inline]] inline Transform* WrittenBy(const LiveTween& live) {
  return static_cast<Transform*>(static_cast<const LifeToken*>(live.out)->target);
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

// The constants of TurnSinCos, four of each. Read through an opaque pointer they are memory
// operands; as _mm_set1_ps GCC builds each again in the loop from a scalar load and a shuffle.
struct alignas(16) QuarterTurnConstants {
  float sin[4][4], cos[4][4], one[4];
};
constexpr QuarterTurnConstants MakeQuarterTurnConstants() {
  QuarterTurnConstants k{};
  for (int lane = 0; lane < 4; ++lane) {
    for (int i = 0; i < 4; ++i) k.sin[i][lane] = kTurnSin[i];
    for (int i = 0; i < 4; ++i) k.cos[i][lane] = kTurnCos[i];
    k.one[lane] = 1.f;
  }
  return k;
}
constexpr QuarterTurnConstants kQuarterTurnConstants = MakeQuarterTurnConstants();
[[gnu::always_inline]] inline const QuarterTurnConstants& QuarterTurnConstantsInMemory() {
  const QuarterTurnConstants* k = &kQuarterTurnConstants;
  asm("" : "+r"(k));
  return *k;
}

// TurnSinCos of four angles within [0, kQuarterTurn], operation for operation.
[[gnu::always_inline]] inline void QuarterTurnSinCos4(__m128 x, __m128& s, __m128& c) {
  const QuarterTurnConstants& k = QuarterTurnConstantsInMemory();
  const auto at = [](const float* four) { return _mm_load_ps(four); };
  const __m128 z = _mm_mul_ps(x, x), z2 = _mm_mul_ps(z, z);
  const __m128 sinTerms = _mm_add_ps(_mm_add_ps(at(k.sin[0]), _mm_mul_ps(at(k.sin[1]), z)),
                                     _mm_mul_ps(z2, _mm_add_ps(at(k.sin[2]), _mm_mul_ps(at(k.sin[3]), z))));
  const __m128 cosTerms = _mm_add_ps(_mm_add_ps(at(k.cos[0]), _mm_mul_ps(at(k.cos[1]), z)),
                                     _mm_mul_ps(z2, _mm_add_ps(at(k.cos[2]), _mm_mul_ps(at(k.cos[3]), z))));
  s = _mm_add_ps(x, _mm_mul_ps(_mm_mul_ps(x, z), sinTerms));
  c = _mm_add_ps(at(k.one), _mm_mul_ps(z, cosTerms));
}

// TurnSinCos of four, operation for operation.
[[gnu::always_inline]] inline void TurnSinCos4(__m128 x, __m128& s, __m128& c) {
  const __m128 inRange = _mm_and_ps(_mm_cmpge_ps(x, _mm_setzero_ps()), _mm_cmple_ps(x, _mm_set1_ps(kQuarterTurn)));
  if (_mm_movemask_ps(inRange) == 0xF) return QuarterTurnSinCos4(x, s, c);
  alignas(16) float angle[4], sine[4], cosine[4];  // an overshooting ease: one at a time
  _mm_store_ps(angle, x);
  for (int i = 0; i < 4; ++i) TurnSinCos(angle[i], sine[i], cosine[i]);
  s = _mm_load_ps(sine);
  c = _mm_load_ps(cosine);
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

namespace {

static_assert((offsetof(LiveTween, data) + offsetof(LiveTween::Turn, from)) % 16 == 0 &&
                  (offsetof(LiveTween, data) + offsetof(LiveTween::Turn, ortho)) % 16 == 0,
              "a turn's quaternions are aligned for aligned loads");

// from · cos + ortho · sin, with sin and cos in every lane.
[[gnu::always_inline]] inline void WriteTurn(const LiveTween& live, Transform* t, __m128 sine, __m128 cosine) {
  const __m128 q = _mm_add_ps(_mm_mul_ps(_mm_load_ps(live.data.turn.from), cosine),
                              _mm_mul_ps(_mm_load_ps(live.data.turn.ortho), sine));
  Quat rotation;  // x, y, z, w in memory, as the record keeps them
  std::memcpy(&rotation, &q, sizeof rotation);
  t->SetLocalRotationUnit(rotation);
}

// from + change · e, with e in every lane.
template <TweenKind K>
[[gnu::always_inline]] inline void WriteVector(const LiveTween& live, Transform* t, __m128 e) {
  const LiveTween::Vector& v = live.data.vector;
  const __m128 xyz = _mm_add_ps(_mm_loadu_ps(v.from), _mm_mul_ps(_mm_loadu_ps(v.change), e));
  const Vec3 value(_mm_cvtss_f32(xyz), _mm_cvtss_f32(Lane<1>(xyz)), _mm_cvtss_f32(Lane<2>(xyz)));
  if constexpr (K == TweenKind::LocalPosition)
    t->SetLocalPosition(value);
  else
    t->SetLocalScale(value);
}

}  // namespace

[[gnu::always_inline]] inline std::size_t TweenManager::StepFourTurns(Live* live, const Timing* timings, float dt,
                                                                      float unscaledDt) const {
  __m128 elapsed, eased;
  int ready = 0;
  if (!StepFourClocks(live, Kind::LocalRotation, defaultEase, dt, unscaledDt, elapsed, eased, ready)) return 0;
  const __m128 angle =
      _mm_set_ps(live[3].data.turn.angle, live[2].data.turn.angle, live[1].data.turn.angle, live[0].data.turn.angle);
  // The common case: four alike, all within their loops, none with ends too close to tell apart.
  // The eases computed here stay within [0, 1] and a turn's angle within [0, pi/2], so the angles
  // reached need no check. The four transforms stay in registers (an array goes through the stack).
  if (ready == 0xFF && _mm_movemask_ps(_mm_cmpeq_ps(angle, _mm_setzero_ps())) == 0) {
    Transform* const t0 = WrittenBy(live[0]);
    Transform* const t1 = WrittenBy(live[1]);
    Transform* const t2 = WrittenBy(live[2]);
    Transform* const t3 = WrittenBy(live[3]);
    if (t0 && t1 && t2 && t3) {
      __m128 sine, cosine;
      QuarterTurnSinCos4(_mm_mul_ps(eased, angle), sine, cosine);
      StoreElapsed(live, elapsed);
      WriteTurn(live[0], t0, Lane<0>(sine), Lane<0>(cosine));
      WriteTurn(live[1], t1, Lane<1>(sine), Lane<1>(cosine));
      WriteTurn(live[2], t2, Lane<2>(sine), Lane<2>(cosine));
      WriteTurn(live[3], t3, Lane<3>(sine), Lane<3>(cosine));
      return 4;
    }
  }
  // In order, up to the first that differs; only those are records of turns, with a token.
  Transform* written[4];
  int count = std::countr_one(static_cast<unsigned>(ready >> 4));
  for (int i = 0; i < count; ++i) {
    written[i] = WrittenBy(live[i]);
    if (!written[i]) count = i;
  }
  if (count == 0) return 0;
  const __m128 taken = _mm_castsi128_ps(_mm_cmplt_epi32(_mm_set_epi32(3, 2, 1, 0), _mm_set1_epi32(count)));
  __m128 sine, cosine;
  TurnSinCos4(_mm_and_ps(taken, _mm_mul_ps(eased, angle)), sine, cosine);
  // Angle 0: from + ortho * e, as TurnAt.
  const __m128 still = _mm_cmpeq_ps(_mm_and_ps(taken, angle), _mm_setzero_ps());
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
      if (live[i].data.turn.angle != 0.f) TurnSinCos(e * live[i].data.turn.angle, sin, cos);
    }
    WriteTurn(live[i], written[i], _mm_set1_ps(sin), _mm_set1_ps(cos));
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
  if (ready == 0xFF) {  // the common case: four alike, all within their loops; the transforms in registers
    Transform* const t0 = WrittenBy(live[0]);
    Transform* const t1 = WrittenBy(live[1]);
    Transform* const t2 = WrittenBy(live[2]);
    Transform* const t3 = WrittenBy(live[3]);
    if (t0 && t1 && t2 && t3) {
      StoreElapsed(live, elapsed);
      WriteVector<K>(live[0], t0, Lane<0>(eased));
      WriteVector<K>(live[1], t1, Lane<1>(eased));
      WriteVector<K>(live[2], t2, Lane<2>(eased));
      WriteVector<K>(live[3], t3, Lane<3>(eased));
      return 4;
    }
  }
  Transform* written[4];
  // In order, up to the first that differs; only those are records of this kind, with a token.
  int count = std::countr_one(static_cast<unsigned>(ready >> 4));
  for (int i = 0; i < count; ++i) {
    written[i] = WrittenBy(live[i]);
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
    WriteVector<K>(live[i], written[i], _mm_set1_ps(e));
  }
  return static_cast<std::size_t>(count);
}

template <TweenKind K>
[[gnu::noinline]] std::size_t TweenManager::RunFoursOf(LoopList& l, std::size_t i, std::size_t n, float dt,
                                                       float unscaledDt) const {
  for (std::size_t stepped = 4; stepped == 4 && i + 4 <= n; i += stepped) {
    if constexpr (K == Kind::FloatAt)
      stepped = StepFourFloats(&l.live[i], &l.timings[i], dt, unscaledDt);
    else if constexpr (K == Kind::LocalRotation)
      stepped = StepFourTurns(&l.live[i], &l.timings[i], dt, unscaledDt);
    else
      stepped = StepFourVectors<K>(&l.live[i], &l.timings[i], dt, unscaledDt);
  }
  return i;
}

std::size_t TweenManager::RunFours(LoopList& l, Kind kind, std::size_t i, std::size_t n, float dt,
                                   float unscaledDt) const {
  switch (kind) {
    case Kind::FloatAt:
      return RunFoursOf<Kind::FloatAt>(l, i, n, dt, unscaledDt);
    case Kind::LocalRotation:
      return RunFoursOf<Kind::LocalRotation>(l, i, n, dt, unscaledDt);
    case Kind::LocalPosition:
      return RunFoursOf<Kind::LocalPosition>(l, i, n, dt, unscaledDt);
    case Kind::Scale:
      return RunFoursOf<Kind::Scale>(l, i, n, dt, unscaledDt);
    default:
      return i;
  }
}

#else

std::size_t TweenManager::RunFours(LoopList&, Kind, std::size_t i, std::size_t, float, float) const { return i; }

#endif

}  // namespace platform
