#pragma once
#include <functional>

#include "platform/tween/Tween.h"
#include "utilities/views/ImageFillView.h"

namespace utilities {

// An image fill that moves to each new value over _duration with _ease. The value goes to the
// fill as given (no processor); the value-changed list is raised when the fill arrives. A new
// value stops the running fill tween, so only the latest target completes.
class TweenImageFillView : public ImageFillView {
  PT_REFLECT(utilities, TweenImageFillView)

 public:
  TweenImageFillView() = default;
  TweenImageFillView(const TweenImageFillView&) = delete;
  TweenImageFillView& operator=(const TweenImageFillView&) = delete;

  void SetValue(float value) override;
  void SetValue(float value, std::function<void()> onComplete);
  void SetValue(float value, float duration, std::function<void()> onComplete);
  // Fill = value at once, then the value-changed step.
  void SetValueInstantly(float value);
  bool isTweening() const { return _tween.IsActive(); }

  void SetDuration(float seconds) { _duration = seconds; }
  void SetEase(platform::Ease ease) { _ease = ease; }

  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  float _duration = 0.3f;
  // Unset: the tween package's default ease.
  platform::Ease _ease = platform::Ease::Unset;
  platform::Tween _tween;
};

}  // namespace utilities
