/*
 * Plays a move or a scale on a transform: each effect puts the target at its start value, kills
 * the tweens already on it and starts a new one with the configured parameters. The completion is
 * attached to that tween, or runs at once when there is no target.
 */
#include "utilities/TransformTweener.h"

#include <utility>

#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace utilities {

namespace {

void CompleteNow(const std::function<void()>& onComplete, std::string_view context) {
  if (onComplete) platform::Guarded(context, onComplete);
}

}  // namespace

void LocalMoveTransform::Apply(platform::Transform* target, std::function<void()> onComplete) {
  if (!target) {
    CompleteNow(onComplete, "LocalMoveTransform completion");
    return;
  }
  // Clears every tween on the target, not just earlier moves, so a scale running on it ends too.
  platform::Tween::KillAll(target);
  platform::Vec3 start = InitialValue;
  if (_useLocal) {
    // The rest position is taken once per target, so a replay does not start from where the last
    // move ended. With rest x = 2 and offset 3, each play goes from 2 to 5. Moving the object
    // elsewhere does not refresh it while the target stays the same.
    if (!_restPosition || _restTarget.Get() != target) {
      _restTarget = platform::Ref<platform::Transform>(target);
      _restPosition = target->localPosition();
    }
    start = *_restPosition;
  }
  target->SetLocalPosition(start);
  platform::Tween tween = platform::Tween::LocalMove(target, start + _offset, _tweenParameters.Duration);
  _tweenParameters.ApplyTo(tween);
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

void LocalMoveTransform::Fields(platform::FieldVisitor& v) {
  TransformTweener::Fields(v);
  v.Field("_offset", _offset);
  v.Field("_useLocal", _useLocal);
  v.Field("_tweenParameters", _tweenParameters);
}

void ScaleTransform::Apply(platform::Transform* target, std::function<void()> onComplete) {
  if (!target) {
    CompleteNow(onComplete, "ScaleTransform completion");
    return;
  }
  target->SetLocalScale(InitialValue);
  platform::Tween::KillAll(target);
  platform::Tween tween = platform::Tween::Scale(target, _targetValue, _tweenParameters.Duration);
  _tweenParameters.ApplyTo(tween);
  if (onComplete) tween.OnComplete(std::move(onComplete));
}

void ScaleTransform::Fields(platform::FieldVisitor& v) {
  TransformTweener::Fields(v);
  v.Field("_targetValue", _targetValue);
  v.Field("_tweenParameters", _tweenParameters);
}

}  // namespace utilities
