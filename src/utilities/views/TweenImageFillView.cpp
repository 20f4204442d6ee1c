/*
 * Animates an image's fill towards a value. The shorter SetValue overloads end in the
 * three-argument one, which replaces the running tween; OnValueChanged and the caller's callback
 * wait for completion. SetValueInstantly skips the tween.
 */
#include "utilities/views/TweenImageFillView.h"

#include <utility>

#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"

namespace utilities {

void TweenImageFillView::SetValue(float value) { SetValue(value, _duration, nullptr); }

void TweenImageFillView::SetValue(float value, std::function<void()> onComplete) {
  SetValue(value, _duration, std::move(onComplete));
}

void TweenImageFillView::SetValue(float value, float duration, std::function<void()> onComplete) {
  // Killed before the image check, so a call with no image still stops the old fill; it then
  // returns without starting a tween or calling onComplete.
  _tween.Kill();
  platform::Image* image = FillingImage.Get();
  if (!image) return;
  PrepareImage(*image);
  platform::Ref<TweenImageFillView> self(this);
  _tween = platform::Tween::Fill(
      image, [image] { return image->fillAmount; }, [image](float f) { image->SetFillAmount(f); }, value, duration);
  // _ease is read here, so a later change to it affects the next tween only.
  _tween.SetEase(_ease).OnComplete([self, value, onComplete = std::move(onComplete)] {
    if (TweenImageFillView* view = self.Get()) view->OnValueChanged(value);
    if (onComplete) platform::Guarded("TweenImageFillView completion", onComplete);
  });
}

void TweenImageFillView::SetValueInstantly(float value) {
  _tween.Kill();
  if (FillingImage) {
    PrepareImage(*FillingImage);
    FillingImage->SetFillAmount(value);
  }
  OnValueChanged(value);
}

void TweenImageFillView::OnDestroy() { _tween.Kill(); }

void TweenImageFillView::Fields(platform::FieldVisitor& v) {
  ImageFillView::Fields(v);
  v.FieldNotNegative("_duration", _duration);
  v.Field("_ease", _ease);
}

}  // namespace utilities
