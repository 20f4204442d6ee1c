#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/tween/Tween.h"

namespace utilities {

// Which loop drives a tween and how it eases; data stores both as numbers.
struct TweenExtensionsParameters {
  platform::UpdateMode Update = platform::UpdateMode::Normal;
  platform::Ease Ease = platform::Ease::Linear;

  void Fields(platform::FieldVisitor& v) {
    v.Field("Update", Update);
    v.Field("Ease", Ease);
  }
};

// Duration and settings of one effect tween.
struct TweenParameters {
  float Duration = 0.2f;
  TweenExtensionsParameters Extensions;

  void Fields(platform::FieldVisitor& v) {
    v.Field("Duration", Duration);
    v.Field("Extensions", Extensions);
  }

  // Puts the update mode and ease on a freshly made tween.
  platform::Tween& ApplyTo(platform::Tween& tween) const {
    return tween.SetUpdate(Extensions.Update).SetEase(Extensions.Ease);
  }
};

}  // namespace utilities
