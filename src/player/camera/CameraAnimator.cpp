/*
 * Runs one named animator state at a time and keeps the camera states frozen while it plays. Play
 * freezes the switcher, stores the end action and starts the clip; the animator's clipEnded signal
 * or a direct EndAnimation call then runs the action and unfreezes the switcher. The switcher is
 * reached through CameraManager::Instance(), so without a rig the freezing steps do nothing.
 */
#include "player/camera/CameraAnimator.h"

#include "platform/data/TypeRegistry.h"
#include "player/camera/CameraManager.h"
#include "player/camera/CameraStateSwitcher.h"

namespace player {

void CameraAnimator::Awake() {
  if (!_animator) _animator = platform::Ref<platform::Animator>(GetComponentInChildren<platform::Animator>(true));
  if (platform::Animator* animator = _animator.Get())
    animator->clipEnded.AddListener(platform::Action<std::string>(this, &CameraAnimator::OnClipEnded));
}

void CameraAnimator::OnDestroy() {
  // Removal is given an Action built from the same object and method as the one added in Awake.
  if (platform::Animator* animator = _animator.Get())
    animator->clipEnded.RemoveListener(platform::Action<std::string>(this, &CameraAnimator::OnClipEnded));
}

void CameraAnimator::Play(const std::string& name, std::function<void()> endAction, bool needDisable) {
  OnAnimationStarting();
  _endAction = std::move(endAction);
  // Overwrites the value loaded through Fields, so the choice made here also holds for later calls
  // of EndAnimation.
  _disableOnCompletion = needDisable;
  _playingState = name;
  _playing = true;
  if (platform::Animator* animator = _animator.Get()) {
    animator->SetEnabled(true);
    animator->Play(name, 0, 0.f);
  }
}

void CameraAnimator::OnClipEnded(std::string state) {
  // Ends of other states are ignored, and so is a late report for a clip that EndAnimation has
  // already finished.
  if (_playing && state == _playingState) EndAnimation();
}

void CameraAnimator::EndAnimation() {
  // The action leaves the member before it runs, so calling EndAnimation from inside it cannot run
  // it twice. The explicit nullptr is needed because a moved-from std::function has an unspecified
  // value.
  std::function<void()> action = std::move(_endAction);
  _endAction = nullptr;
  _playing = false;
  if (action) action();
  if (_disableOnCompletion) {
    if (platform::Animator* animator = _animator.Get()) animator->SetEnabled(false);
  }
  OnAnimationCompleted();
}

void CameraAnimator::OnAnimationStarting() {
  CameraManager* manager = CameraManager::Instance();
  if (manager && manager->States()) manager->States()->Freeze();
}

void CameraAnimator::OnAnimationCompleted() {
  CameraManager* manager = CameraManager::Instance();
  if (manager && manager->States()) manager->States()->Unfreeze();
}

void CameraAnimator::Fields(platform::FieldVisitor& v) {
  v.Field("_animator", _animator);
  v.Field("_disableOnCompletion", _disableOnCompletion);
}

}  // namespace player
