/*
 * Copies an object tree in two passes. CloneStructure walks the original depth first, makes each
 * object and component, and records them in the CopyContext map and the pair list; CopyObjectTree
 * then copies fields pair by pair. The map is complete before the second pass, so a field that
 * refers to an object further down the tree finds its copy.
 */
#include "platform/scene/ObjectCopier.h"

#include <stdexcept>
#include <vector>

#include "platform/core/ScratchVector.h"
#include "platform/data/Contexts.h"
#include "platform/data/FieldWalkers.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace platform {

// Copies are made under construction through the engine's internal NewObject, open to the copier.
class ObjectCopier {
 public:
  static GameObject* NewObject(Engine& engine, std::string name, Scene* scene, bool asTemplate) {
    return engine.NewObject(std::move(name), scene, asTemplate, true);
  }
};

namespace {

struct Pair {
  const Component* from;
  Component* to;
};

GameObject* CloneStructure(Engine& engine, const GameObject& original, Transform* parent, Scene* scene, bool asTemplate,
                           CopyContext& ctx, std::vector<Pair>& pairs) {
  // With a parent, `scene` goes unused and the place in the tree comes from SetParent below.
  GameObject* copy = ObjectCopier::NewObject(engine, original.name, parent ? nullptr : scene, asTemplate);
  if (parent) copy->transform()->SetParent(parent, false);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->SetActive(original.activeSelf());
  // A new object already has a plain Transform, so just a subclass is swapped in, ahead of the
  // mapping below so that the map and the pairs hold the final transform.
  if (original.transform()->TypeName() != Transform::kTypeName) {
    std::unique_ptr<Reflected> made = TypeRegistry::Create(original.transform()->TypeName());
    auto* t = dynamic_cast<Transform*>(made.get());
    if (!t)
      throw std::runtime_error("Instantiate: transform type \"" + std::string(original.transform()->TypeName()) +
                               "\" is not registered");
    // Ownership moves to `t` only once the cast has succeeded; until then `made` frees the value
    // if the throw is taken.
    made.release();
    copy->AddComponent(std::unique_ptr<Component>(t));
  }
  ctx.Map(&original, copy);
  ctx.Map(original.transform(), copy->transform());
  pairs.push_back({original.transform(), copy->transform()});
  for (auto& c : original.components()) {
    // The transform is also in the component list and was mapped and paired above, so it is not
    // made again.
    if (c.get() == original.transform()) continue;
    std::unique_ptr<Reflected> made = TypeRegistry::Create(c->TypeName());
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component)
      throw std::runtime_error("Instantiate: component type \"" + std::string(c->TypeName()) +
                               "\" is not registered (on " + original.Path() + ")");
    made.release();
    Component* attached = copy->AddComponent(std::unique_ptr<Component>(component));
    ctx.Map(c.get(), attached);
    pairs.push_back({c.get(), attached});
  }
  for (Transform* child : original.transform()->children())
    CloneStructure(engine, *child->gameObject(), copy->transform(), scene, asTemplate, ctx, pairs);
  return copy;
}

}  // namespace

GameObject* CopyObjectTree(Engine& engine, const GameObject& original, Transform* parent, Scene* scene, bool asTemplate,
                           bool finishConstruction) {
  CopyContext ctx;
  ScratchVector<Pair> pairs;
  GameObject* copy = CloneStructure(engine, original, parent, scene, asTemplate, ctx, *pairs);
  for (const Pair& p : *pairs) CopyFields<Reflected>(*p.to, *p.from, ctx);
  if (finishConstruction) copy->FinishConstruction();
  return copy;
}

}  // namespace platform
