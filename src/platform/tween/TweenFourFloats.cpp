// Four floats tweened in place, stepped side by side in SSE registers: the commonest tween's quick
// step, computed exactly as the one-at-a-time step computes it.
#include <bit>

#include "platform/tween/TweenManager.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace platform {

#if defined(__SSE2__)
namespace {

// Clamp01 of four, 0 for NaN (min and max return their second operand when one is NaN).
__m128 Unit4(__m128 t) { return _mm_max_ps(_mm_min_ps(_mm_set1_ps(1.f), t), _mm_setzero_ps()); }

__m128 Select4(__m128 mask, __m128 yes, __m128 no) { return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no)); }

// The eases QuickEase computes itself, operation for operation; false for the others.
bool Ease4(Ease ease, __m128 t, __m128& out) {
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

}  // namespace

std::size_t TweenManager::StepFourFloats(Live* live, float dt, float unscaledDt) const {
  static_assert(offsetof(Live, loopStart) == offsetof(Live, elapsed) + 4 &&
                    offsetof(Live, invDuration) == offsetof(Live, elapsed) + 8 &&
                    offsetof(Live, kind) == offsetof(Live, elapsed) + 12 &&
                    offsetof(Live, ease) == offsetof(Live, kind) + 1 &&
                    offsetof(Live, flags) == offsetof(Live, kind) + 2,
                "one load takes a record's clock and kind, ease and flags");
  static_assert(offsetof(Live::Scalar, change) == 4 && offsetof(Live::Scalar, target) == 8,
                "one load takes a float tween's data");
  // Rows: elapsed, loop start, 1 / duration, kind | ease << 8 | flags << 16 (little-endian bytes).
  __m128 elapsed = _mm_loadu_ps(&live[0].elapsed), loopStart = _mm_loadu_ps(&live[1].elapsed),
         invDuration = _mm_loadu_ps(&live[2].elapsed), meta = _mm_loadu_ps(&live[3].elapsed);
  _MM_TRANSPOSE4_PS(elapsed, loopStart, invDuration, meta);
  // Rows: from, change, and the two halves of the target's token.
  __m128 from = _mm_loadu_ps(&live[0].data.scalar.from), change = _mm_loadu_ps(&live[1].data.scalar.from),
         targetLow = _mm_loadu_ps(&live[2].data.scalar.from), targetHigh = _mm_loadu_ps(&live[3].data.scalar.from);
  _MM_TRANSPOSE4_PS(from, change, targetLow, targetHigh);

  const __m128i bits = _mm_castps_si128(meta);
  const int first = _mm_cvtsi128_si32(bits);
  const auto firstFlags = static_cast<std::uint8_t>(first >> 16);
  if ((first & 0xFF) != static_cast<int>(Kind::FloatAt) || !(firstFlags & Live::kQuick)) return 0;
  const auto ease = static_cast<Ease>((first >> 8) & 0xFF);
  __m128 eased;
  const __m128i backwardsBit = _mm_set1_epi32(Live::kBackwards << 16);
  // The same kind, ease and flags as the first (but for the direction), and no target to check.
  const __m128i key = _mm_set1_epi32(0x00FFFFFF & ~(Live::kBackwards << 16));
  __m128i same =
      _mm_cmpeq_epi32(_mm_and_si128(bits, key), _mm_set1_epi32(first & 0x00FFFFFF & ~(Live::kBackwards << 16)));
  same = _mm_and_si128(same, _mm_cmpeq_epi32(_mm_or_si128(_mm_castps_si128(targetLow), _mm_castps_si128(targetHigh)),
                                             _mm_setzero_si128()));

  elapsed = _mm_add_ps(elapsed, _mm_set1_ps((firstFlags & Live::kUnscaled) ? unscaledDt : dt));
  __m128 progress = _mm_mul_ps(_mm_sub_ps(elapsed, loopStart), invDuration);
  const __m128 within = _mm_cmplt_ps(progress, _mm_set1_ps(1.f));
  const __m128 backwards = _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(bits, backwardsBit), backwardsBit));
  progress = Select4(backwards, _mm_sub_ps(_mm_set1_ps(1.f), progress), progress);
  if (!Ease4(ease == Ease::Unset ? defaultEase : ease, progress, eased)) return 0;
  const __m128 value = _mm_add_ps(from, _mm_mul_ps(change, eased));

  const int ready = _mm_movemask_ps(_mm_and_ps(within, _mm_castsi128_ps(same)));
  const int count = std::countr_one(static_cast<unsigned>(ready));  // in order: up to the first that is not
  alignas(16) float elapsedOut[4], valueOut[4];
  _mm_store_ps(elapsedOut, elapsed);
  _mm_store_ps(valueOut, value);
  for (int i = 0; i < count; ++i) {
    live[i].elapsed = elapsedOut[i];
    *static_cast<float*>(live[i].out) = valueOut[i];
  }
  return static_cast<std::size_t>(count);
}

#else

std::size_t TweenManager::StepFourFloats(Live*, float, float) const { return 0; }

#endif

}  // namespace platform
