#pragma once
#include <functional>
#include <optional>

#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "utilities/TweenParameters.h"

namespace utilities {

// A show/hide effect played on a transform: written in data as a typed value
// { "type": "ScaleTransform", "InitialValue": [0, 0, 0], ... }.
class TransformTweener : public platform::Reflected {
 public:
  platform::Vec3 InitialValue{0.f};

  // Starts the effect on `target`; `onComplete` runs when it ends (at once without a target), and
  // never once the target is destroyed: the effect is a tween on it.
  virtual void Apply(platform::Transform* target, std::function<void()> onComplete) = 0;
  void Fields(platform::FieldVisitor& v) override { v.Field("InitialValue", InitialValue); }
};

// Moves the target by `_offset` from its rest position (or from InitialValue).
class LocalMoveTransform : public TransformTweener {
  PT_REFLECT(utilities, LocalMoveTransform)

 public:
  void Apply(platform::Transform* target, std::function<void()> onComplete) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Vec3 _offset{0.f, 0.5f, 0.f};
  bool _useLocal = true;
  TweenParameters _tweenParameters;

  // The target's local position the first time the effect ran on it. Starting every run from
  // here (not from wherever the last run left it) keeps repeated shows from drifting.
  platform::Ref<platform::Transform> _restTarget;
  std::optional<platform::Vec3> _restPosition;
};

// Scales the target from InitialValue to `_targetValue`.
class ScaleTransform : public TransformTweener {
  PT_REFLECT(utilities, ScaleTransform)

 public:
  void Apply(platform::Transform* target, std::function<void()> onComplete) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Vec3 _targetValue{1.f};
  TweenParameters _tweenParameters;
};

}  // namespace utilities
