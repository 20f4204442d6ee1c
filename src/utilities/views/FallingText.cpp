/*
 * Shows a floating text and runs its exit: FadeOut starts an animator state and an alpha tween
 * whose duration StateLength derives from that state.
 */
#include "utilities/views/FallingText.h"

#include "platform/data/TypeRegistry.h"

namespace utilities {

void FallingText::SetText(std::string_view text) {
  if (_text) _text->SetText(text);
}

void FallingText::SetColor(platform::Color color) {
  if (_text) _text->SetColor(color);
}

void FallingText::FadeOut() {
  if (_animator) _animator->Play(_stateName, 0, 0.f);
  platform::Text* text = _text.Get();
  const float length = StateLength();
  if (!text || length <= 0.f) return;
  // A repeated call replaces the running fade, so two tweens do not write the same alpha.
  _fade.Kill();
  _fade = platform::Tween::Fade(
              text, [text] { return text->color.a; }, [text](float a) { text->color.a = a; }, 0.f, length)
              .SetEase(platform::Ease::InQuad);
}

float FallingText::StateLength() const {
  platform::Animator* animator = _animator.Get();
  if (!animator || animator->layers().empty()) return 0.f;
  for (const platform::AnimatorState& state : animator->layers().front().states) {
    if (state.name != _stateName) continue;
    // State and animator speed multiply: a 0.9 second clip at speeds 1.5 and 2 lasts 0.3 seconds.
    // A stopped or reversed state gives 0, and FadeOut then starts no tween.
    const float speed = state.speed * animator->speed;
    return speed > 0.f ? state.clip.length / speed : 0.f;
  }
  return 0.f;
}

void FallingText::OnDestroy() { _fade.Kill(); }

void FallingText::Fields(platform::FieldVisitor& v) {
  v.Field("_text", _text);
  v.Field("_animator", _animator);
  v.Field("_stateName", _stateName);
}

}  // namespace utilities
