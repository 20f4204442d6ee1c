#pragma once
#include <string>
#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace utilities {

// The floating number of a FallingIntCounter: a text on a world-space canvas. FadeOut plays the
// animator state _stateName from its start (the rise and pop are in that clip) and, since clips
// move transforms only, fades the text's alpha to 0 over the same clip length.
class FallingText : public platform::Behaviour {
  PT_REFLECT(utilities, FallingText)

 public:
  void SetText(std::string_view text);
  void SetColor(platform::Color color);
  void FadeOut();

  void Set(platform::Text* text, platform::Animator* animator) {
    _text = platform::Ref<platform::Text>(text);
    _animator = platform::Ref<platform::Animator>(animator);
  }
  const std::string& stateName() const { return _stateName; }

  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Seconds the state's clip plays (0 when the animator has no such state).
  float StateLength() const;

  platform::Ref<platform::Text> _text;
  platform::Ref<platform::Animator> _animator;
  std::string _stateName = "text_fade";
  platform::Tween _fade;
};

}  // namespace utilities
