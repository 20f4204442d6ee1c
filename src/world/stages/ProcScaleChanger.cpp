/*
 * Tweens between the recorded scale and zero. isHidden flips when a tween starts, not when it
 * ends, so a repeated call returns at once even during the tween, while the opposite call replaces
 * it.
 */
#include "world/stages/ProcScaleChanger.h"

#include <utility>

#include "platform/data/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace world {

void ProcScaleChanger::RecordInitScale() {
  if (_initScaleRecorded) return;
  // Taken once only: a later activation while hidden would record zero as the full size.
  _initScaleRecorded = true;
  initScale = transform()->localScale();
}

void ProcScaleChanger::OnEnable() { RecordInitScale(); }

void ProcScaleChanger::ShowSmoothly(std::function<void()> onComplete) {
  RecordInitScale();
  if (!isHidden) return;
  isHidden = false;
  // With showDuration at 0.8 the tween lasts 0.7 to 2.3 s; a showDuration of at least 0.1 keeps
  // the length from going negative.
  ScaleTo(initScale, showDuration + platform::Random::Range(-0.1f, 1.5f), std::move(onComplete));
}

void ProcScaleChanger::HideSmoothly(std::function<void()> onComplete) {
  RecordInitScale();
  if (isHidden) return;
  isHidden = true;
  ScaleTo(platform::Vec3(0.f), hideDuration, std::move(onComplete));
}

void ProcScaleChanger::ScaleTo(platform::Vec3 scale, float duration, std::function<void()> onComplete) {
  _tween.Kill();
  _tween = platform::Tween::Scale(transform(), scale, duration);
  if (onComplete) _tween.OnComplete(std::move(onComplete));
}

void ProcScaleChanger::OnDestroy() { platform::Tween::KillAll(gameObject()); }

void ProcScaleChanger::Fields(platform::FieldVisitor& v) {
  v.Field("initScale", initScale);
  v.Field("showDuration", showDuration);
  v.Field("hideDuration", hideDuration);
  v.Field("isHidden", isHidden);
}

}  // namespace world
