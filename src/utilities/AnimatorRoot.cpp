/*
 * Shows and hides a sub-object by playing an animator state, with completion reported by a trigger
 * provider or at once if there is none. Showing switches the object on and then plays; hiding
 * plays first and switches the object off in the completion, so the closing animation can be seen.
 */
#include "utilities/AnimatorRoot.h"

#include <utility>

#include "platform/data/TypeRegistry.h"

namespace utilities {

bool AnimatorRoot::IsActive() const {
  platform::GameObject* sub = _subRoot.Get();
  // Looks at the whole hierarchy, so an inactive parent makes this false even when the sub-object
  // itself is on.
  return sub && sub->activeInHierarchy();
}

void AnimatorRoot::DisableInstantly() {
  if (platform::GameObject* sub = _subRoot.Get()) sub->SetActive(false);
}

void AnimatorRoot::EnableInternal(std::function<void()> onComplete) {
  if (platform::GameObject* sub = _subRoot.Get()) sub->SetActive(true);
  Run(_keys.EnableKey, std::move(onComplete));
}

void AnimatorRoot::DisableInternal(std::function<void()> onComplete) {
  platform::Ref<platform::GameObject> sub = _subRoot;
  // The completion captures the reference and not this root, so it still hides the right object if
  // Set has changed _subRoot meanwhile. The object goes off before the caller's callback runs.
  Run(_keys.DisableKey, [sub, done = std::move(onComplete)] {
    if (platform::GameObject* go = sub.Get()) go->SetActive(false);
    Complete(done);
  });
}

void AnimatorRoot::Run(const std::string& state, std::function<void()> onComplete) {
  platform::Ref<platform::Animator> animator = _animator;
  auto play = [animator, state] {
    if (platform::Animator* a = animator.Get()) a->Play(state);
  };
  if (TriggerProvider* trigger = _triggerProvider.Get()) {
    trigger->Init(play, std::move(onComplete));
    return;
  }
  // Without a provider nothing waits for the animation, so DisableInternal hides the object right
  // after the state is started.
  play();
  Complete(onComplete);
}

// Refills the animator and provider from the parent's children; a null parent or a missing
// component clears the reference. _subRoot is left alone.
void AnimatorRoot::Reset(platform::GameObject* parent) {
  platform::Animator* animator = parent ? parent->GetComponentInChildren<platform::Animator>(true) : nullptr;
  TriggerProvider* trigger = parent ? parent->GetComponentInChildren<TriggerProvider>(true) : nullptr;
  _animator = animator ? platform::Ref<platform::Animator>(animator) : platform::Ref<platform::Animator>();
  _triggerProvider = trigger ? platform::Ref<TriggerProvider>(trigger) : platform::Ref<TriggerProvider>();
}

void AnimatorRoot::Set(platform::GameObject* subRoot, platform::Animator* animator, TriggerProvider* triggerProvider) {
  _subRoot = platform::Ref<platform::GameObject>(subRoot);
  _animator = animator ? platform::Ref<platform::Animator>(animator) : platform::Ref<platform::Animator>();
  _triggerProvider =
      triggerProvider ? platform::Ref<TriggerProvider>(triggerProvider) : platform::Ref<TriggerProvider>();
}

void AnimatorRoot::Fields(platform::FieldVisitor& v) {
  v.Field("_subRoot", _subRoot);
  v.Field("_animator", _animator);
  v.Field("_triggerProvider", _triggerProvider);
  v.Field("_keys", _keys);
}

}  // namespace utilities
