#pragma once
#include <string>

#include "platform/anim/Animator.h"
#include "platform/scene/RefCodec.h"
#include "utilities/RootProvider.h"
#include "utilities/TriggerProvider.h"

namespace utilities {

// Animator state names played to show and hide.
struct AnimationKeys {
  std::string EnableKey = "Open";
  std::string DisableKey = "Close";

  void Fields(platform::FieldVisitor& v) {
    v.Field("EnableKey", EnableKey);
    v.Field("DisableKey", DisableKey);
  }
};

// Shows and hides a sub-object with animator states; the trigger provider says when the
// animation is over.
class AnimatorRoot : public RootProvider {
  PT_REFLECT(utilities, AnimatorRoot)

 public:
  bool IsActive() const override;
  platform::GameObject* Root() const override { return _subRoot.Get(); }
  void DisableInstantly() override;
  void EnableInternal(std::function<void()> onComplete) override;
  void DisableInternal(std::function<void()> onComplete) override;
  void Reset(platform::GameObject* parent) override;
  void Fields(platform::FieldVisitor& v) override;

  void Set(platform::GameObject* subRoot, platform::Animator* animator, TriggerProvider* triggerProvider);
  AnimationKeys& keys() { return _keys; }

 private:
  // Plays `state` now and runs onComplete when the trigger provider says the animation is over
  // (at once without a provider).
  void Run(const std::string& state, std::function<void()> onComplete);

  platform::Ref<platform::GameObject> _subRoot;
  platform::Ref<platform::Animator> _animator;
  platform::Ref<TriggerProvider> _triggerProvider;
  AnimationKeys _keys;
};

}  // namespace utilities
