#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Engine.h"

namespace platform {

// Copies of templates kept for reuse, one free list per template. Take() gives a copy exactly as
// Instantiate makes it, reusing a kept one when there is one; destroying a copy taken from here
// (Destroy, DestroyImmediate, a scene unload) runs its OnDisable and OnDestroy as usual and then
// keeps it, inactive and outside every scene, instead of freeing it. Every Ref to it reads as
// absent from then on, and it gets new instance ids when taken again. Taken again, it is reset to
// its template first: names, tags, layers, active flags, transforms and every component's fields,
// then each component's OnReturnedToPool() has cleared what play left outside its fields; it then
// wakes (Awake, OnEnable, Start) as a new copy. A copy whose tree was changed (children or
// components added or removed) is destroyed for real instead. Only copies of templates are kept
// (a copy of a live object is a plain Instantiate).
class ObjectPool : public EngineService {
 public:
  explicit ObjectPool(Engine& engine) : _engine(engine) {}
  static ObjectPool& Of(Engine& engine) { return engine.Service<ObjectPool>(); }

  GameObject* Take(const GameObject* original, Transform* parent = nullptr);
  GameObject* Take(const GameObject* original, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Makes dormant copies until `count` are free for `original`.
  void Prewarm(const GameObject* original, int count);
  // Several users of one template (pallets of one kind of item) each reserve the copies they
  // use at their peak: at the end of the frame (after its destroys and scene loads, so a town
  // built anew meets the copies of the one it replaces), dormant copies are made until the
  // copies of the template, in use and free, are as many as the live reservations add up to.
  // Release gives a reservation back (the copies stay), so the copies stay bounded by the most
  // reserved at once and what play takes beyond it.
  void Reserve(const GameObject* original, int count);
  void Release(const GameObject* original, int count);
  // Called by the engine at the end of each frame: makes the reserved copies that are missing.
  void TopUp();
  // Copies of `original` that exist, in use or free.
  int CopyCount(const GameObject* original) const;
  int FreeCount(const GameObject* original) const;

  // A template built in code, made once per engine by `build` and kept under `name`.
  const GameObject* CodeTemplate(std::string_view name, void (*build)(GameObject& root));

  // Called by the engine for a pooled copy that got its OnDestroy: true when it was kept.
  bool Keep(GameObject* root);

 private:
  struct Kind {
    const GameObject* original;
    std::vector<GameObject*> free;
    int reserved = 0;
    int made = 0;  // copies that exist, in use or free
  };
  Kind& KindOf(const GameObject* original);
  Kind* FindKind(const GameObject* original);
  GameObject* Reuse(const GameObject* original, Transform* parent, const Vec3* position, const Quat* rotation);

  Engine& _engine;
  std::vector<Kind> _kinds;
  std::vector<std::pair<std::string, GameObject*>> _codeTemplates;
  bool _topUpPending = false;
};

}  // namespace platform
