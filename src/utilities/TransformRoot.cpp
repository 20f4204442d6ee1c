#include "utilities/TransformRoot.h"

#include <utility>

#include "platform/data/TypeRegistry.h"

namespace utilities {

bool TransformRoot::IsActive() const {
  platform::GameObject* root = Root();
  return root && root->activeInHierarchy();
}

platform::GameObject* TransformRoot::Root() const {
  platform::Transform* t = _root.Get();
  return t ? t->gameObject() : nullptr;
}

void TransformRoot::EnableInternal(std::function<void()> onComplete) {
  platform::Transform* t = _root.Get();
  if (t) t->gameObject()->SetActive(true);
  if (t && _activationEffect)
    _activationEffect->Apply(t, std::move(onComplete));
  else
    Complete(onComplete);
}

void TransformRoot::DisableInternal(std::function<void()> onComplete) {
  platform::Transform* t = _root.Get();
  if (t && _deactivationEffect && !onComplete) {
    // The effect tweens the root, and a tween's completion runs only while its target lives: a
    // plain pointer is safe, and small enough for std::function's own storage.
    _deactivationEffect->Apply(t, [t] { t->gameObject()->SetActive(false); });
    return;
  }
  if (t && _deactivationEffect) {
    // The lambda holds the root by handle: the root may be destroyed before the effect ends.
    platform::Ref<platform::Transform> root = _root;
    _deactivationEffect->Apply(t, [root, done = std::move(onComplete)] {
      if (platform::Transform* r = root.Get()) r->gameObject()->SetActive(false);
      Complete(done);
    });
    return;
  }
  if (t) t->gameObject()->SetActive(false);
  Complete(onComplete);
}

void TransformRoot::Reset(platform::GameObject* parent) {
  _root = parent ? platform::Ref<platform::Transform>(parent->transform()) : platform::Ref<platform::Transform>();
}

void TransformRoot::Fields(platform::FieldVisitor& v) {
  v.Field("_root", _root);
  v.Field("_activationEffect", _activationEffect);
  v.Field("_deactivationEffect", _deactivationEffect);
}

}  // namespace utilities
