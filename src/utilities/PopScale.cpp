/*
 * Drives the pop from a single number, the phase, which a linear tween moves to 1 while Factor
 * supplies the easing. Pop saves the rest scale and starts the tween, Apply multiplies that scale
 * by the factor, and Stop puts it back. While _popping is set, _rest holds the original scale and
 * the target holds a temporary one.
 */
#include "utilities/PopScale.h"

#include <algorithm>
#include <cmath>

#include "platform/data/TypeRegistry.h"

namespace utilities {

platform::Transform* PopScale::Target() const { return _target ? _target.Get() : transform(); }

platform::Vec3 PopScale::RestScale() const {
  if (_popping) return _rest;
  const platform::Transform* target = Target();
  return target ? target->localScale() : _rest;
}

// Out-quad up over the first half, in-out-quad down over the second.
float PopScale::Factor(float phase) const {
  const float p = std::clamp(phase, 0.f, 1.f);
  float bump = 0.f;
  if (p < 0.5f) {
    const float u = p * 2.f;
    bump = u * (2.f - u);
  } else {
    const float u = p * 2.f - 1.f;
    bump = 1.f - (u < 0.5f ? 2.f * u * u : 1.f - 2.f * (1.f - u) * (1.f - u));
  }
  return 1.f + (_peak - 1.f) * bump;
}

// Solves bump = u * (2 - u) for the rising half. With a peak of 1.15, a factor of 1.1125 gives
// bump 0.75 and phase (1 - 0.5) * 0.5 = 0.25.
float PopScale::RisingPhaseOf(float factor) const {
  const float height = _peak - 1.f;
  // A peak of exactly 1 has no height to divide by, so the pop starts from phase 0.
  if (!(std::fabs(height) > 0.f)) return 0.f;
  const float bump = std::clamp((factor - 1.f) / height, 0.f, 1.f);
  return (1.f - std::sqrt(1.f - bump)) * 0.5f;
}

void PopScale::Apply(float phase) {
  _phase = phase;
  platform::Transform* target = Target();
  if (!target) return;
  target->SetLocalScale(phase >= 1.f ? _rest : _rest * Factor(phase));
}

void PopScale::Pop() {
  platform::Transform* target = Target();
  if (!target || !gameObject()->activeInHierarchy()) return;
  float start = 0.f;
  if (_popping) {
    // Carry on from the size reached: on the way up it goes on growing, on the way down it grows again.
    start = RisingPhaseOf(Factor(_phase));
    _tween.Kill();
  } else {
    // Read only when idle: saving a mid-pop scale would make the change build up with repeated
    // pops.
    _rest = target->localScale();
  }
  _popping = true;
  Apply(start);
  if (!(_duration > 0.f)) {
    Stop();
    return;
  }
  // Only the rest of the duration is spent: a restart at phase 0.25 of a 0.2 second pop takes 0.15
  // seconds.
  _tween = platform::Tween::To([this] { return _phase; }, [this](float phase) { Apply(phase); }, 1.f,
                               _duration * (1.f - start))
               .SetEase(platform::Ease::Linear)
               .SetUpdate(platform::UpdateMode::Normal, _ignoreTimeScale)
               .SetTarget(this)
               .OnComplete([this] { Stop(); });
}

void PopScale::Stop() {
  if (!_popping) return;
  _popping = false;
  _tween.Kill();
  _phase = 0.f;
  if (platform::Transform* target = Target()) target->SetLocalScale(_rest);
}

void PopScale::Fields(platform::FieldVisitor& v) {
  v.Field("_target", _target);
  v.FieldNotNegative("_peak", _peak);
  v.FieldNotNegative("_duration", _duration);
  v.Field("_ignoreTimeScale", _ignoreTimeScale);
}

}  // namespace utilities
