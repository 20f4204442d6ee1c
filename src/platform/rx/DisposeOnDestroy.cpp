/*
 * Ties subscriptions to an object's life by storing them in a component on that object. The member
 * forms forward to the free functions, and a component owner is resolved to its object first.
 */
#include "platform/rx/DisposeOnDestroy.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Objects that never woke (inactive all their life) get no OnDestroy: the destructor covers them.
DisposeOnDestroy::~DisposeOnDestroy() { _group.Dispose(); }

DisposeOnDestroy& DisposeOnDestroy::On(GameObject& go) {
  if (auto* existing = go.GetComponent<DisposeOnDestroy>()) return *existing;
  return *go.AddComponent<DisposeOnDestroy>();
}

Disposable AddTo(Disposable d, CompositeDisposable& group) {
  // Copies share one subscription, so the returned handle still controls it.
  group.Add(d);
  return d;
}

Disposable AddTo(Disposable d, Component& owner) {
  if (GameObject* go = owner.gameObject()) return AddTo(std::move(d), *go);
  // Without an object nothing would end the subscription later, so it ends now.
  d.Dispose();
  return d;
}

Disposable AddTo(Disposable d, GameObject& owner) {
  DisposeOnDestroy::On(owner).Add(d);
  return d;
}

// Qualified because the member name hides the free functions.
Disposable Disposable::AddTo(CompositeDisposable& group) const { return platform::AddTo(*this, group); }
Disposable Disposable::AddTo(Component& owner) const { return platform::AddTo(*this, owner); }
Disposable Disposable::AddTo(GameObject& owner) const { return platform::AddTo(*this, owner); }

}  // namespace platform
