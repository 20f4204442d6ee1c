#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Behaviour.h"

namespace platform {

class GameObject;

// Holds subscriptions tied to the life of its object: they are disposed when the object is
// destroyed. Added on demand by AddTo(disposable, component); it has no data of its own (a copy
// made by Instantiate starts empty).
class DisposeOnDestroy final : public Behaviour {
  PT_REFLECT(platform, DisposeOnDestroy)

 public:
  ~DisposeOnDestroy() override;
  void Add(Disposable d) { _group.Add(std::move(d)); }
  std::size_t Count() const { return _group.Count(); }
  void OnDestroy() override { _group.Dispose(); }

  // The one on `go`, added when missing.
  static DisposeOnDestroy& On(GameObject& go);

 private:
  CompositeDisposable _group;
};

// Adds `d` to `group` and hands it back (the member form Disposable::AddTo chains the same way).
Disposable AddTo(Disposable d, CompositeDisposable& group);
// Disposes `d` when the object of `owner` is destroyed.
Disposable AddTo(Disposable d, Component& owner);
Disposable AddTo(Disposable d, GameObject& owner);

}  // namespace platform
