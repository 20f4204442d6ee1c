/*
 * Shows and hides an object by fading its canvas group, switching the object on before a fade-in
 * and off after a fade-out. One tween is held at a time: each new request stops the running fade
 * before it acts, and _targetShown records which way the current one is heading.
 */
#include "utilities/CanvasGroupRoot.h"

#include <utility>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace utilities {

CanvasGroupRoot::~CanvasGroupRoot() {
  // The fade's completion points at this root; it must not outlive it.
  if (platform::Engine::TryCurrent()) StopFade();
}

bool CanvasGroupRoot::IsActive() const {
  // During a fade the answer is its goal, so an object fading out already counts as inactive while
  // it can still be seen.
  if (_fade.IsActive()) return _targetShown;
  platform::GameObject* root = Root();
  return root && root->activeSelf();
}

platform::GameObject* CanvasGroupRoot::Root() const {
  platform::CanvasGroup* group = _canvasGroup.Get();
  return group ? group->gameObject() : nullptr;
}

void CanvasGroupRoot::DisableInstantly() {
  StopFade();
  if (platform::GameObject* root = Root()) root->SetActive(false);
}

void CanvasGroupRoot::EnableInstantly() {
  StopFade();
  platform::CanvasGroup* group = _canvasGroup.Get();
  if (!group) return;
  group->alpha = 1.f;
  group->gameObject()->SetActive(true);
}

void CanvasGroupRoot::EnableInternal(std::function<void()> onComplete) {
  platform::CanvasGroup* group = _canvasGroup.Get();
  if (!group) {
    Complete(onComplete);
    return;
  }
  // Reversing a running fade-out continues from the current opacity instead of popping to 0.
  const bool reversing = _fade.IsActive() && !_targetShown && group->gameObject()->activeSelf();
  // Must follow the reversing test, which reads the fade that this call clears.
  StopFade();
  // Set before the object is switched on, so a fresh show does not flash at its old opacity.
  if (!reversing) group->alpha = 0.f;
  group->gameObject()->SetActive(true);
  StartFade(1.f, true, std::move(onComplete));
}

void CanvasGroupRoot::DisableInternal(std::function<void()> onComplete) {
  if (!_canvasGroup) {
    Complete(onComplete);
    return;
  }
  // The alpha is not reset, so hiding halfway through a fade-in starts from the opacity reached.
  StopFade();
  StartFade(0.f, false, std::move(onComplete));
}

void CanvasGroupRoot::StartFade(float to, bool show, std::function<void()> onComplete) {
  platform::CanvasGroup* group = _canvasGroup.Get();
  platform::Ref<platform::CanvasGroup> handle = _canvasGroup;
  _targetShown = show;
  _fade = platform::Tween::Fade(
      group, [handle] { return handle ? handle->alpha : 0.f; },
      [handle](float a) {
        if (handle) handle->alpha = a;
      },
      to, _animationDuration);
  // Unscaled time lets the fade run on while game time is slowed or paused.
  _fade.SetUpdate(platform::UpdateMode::Unscaled);
  _fade.OnComplete([this, handle, show, done = std::move(onComplete)] {
    // Cleared before the caller's callback, which may start a new fade; clearing afterwards would
    // drop that one. IsActive then answers from the object itself.
    _fade = platform::Tween();
    if (platform::CanvasGroup* g = handle.Get()) {
      if (show) g->alpha = 1.f;
      // A finished fade-out switches the object off, and the group may have gone by now, hence the
      // check on the handle.
      g->gameObject()->SetActive(show);
    }
    Complete(done);
  });
}

void CanvasGroupRoot::StopFade() {
  _fade.Kill();
  _fade = platform::Tween();
}

void CanvasGroupRoot::Reset(platform::GameObject* parent) {
  // A null parent, or one without a canvas group, clears the reference; showing and hiding then
  // just report completion.
  platform::CanvasGroup* group = parent ? parent->GetComponentInChildren<platform::CanvasGroup>(true) : nullptr;
  _canvasGroup = group ? platform::Ref<platform::CanvasGroup>(group) : platform::Ref<platform::CanvasGroup>();
}

void CanvasGroupRoot::Fields(platform::FieldVisitor& v) {
  v.Field("_canvasGroup", _canvasGroup);
  v.FieldNotNegative("_animationDuration", _animationDuration);
}

}  // namespace utilities
