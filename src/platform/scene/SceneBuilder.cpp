/*
 * Turns JSON descriptions into object trees in two phases: Build() once per root, then Finish()
 * after the last of them. Build() recurses through BuildNode(), which creates or copies an object,
 * applies its own keys, hands component entries to LoadComponent() and then descends into the
 * children. The shared load context carries the object path and field for error messages, and the
 * references that Finish() resolves. Fail() leaves by exception, so the code after it relies on
 * the checked condition.
 */
#include "platform/scene/SceneBuilder.h"

#include <algorithm>

#include "platform/data/FieldWalkers.h"
#include "platform/data/Json.h"
#include "platform/data/JsonLimits.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectCopier.h"

namespace platform {
namespace {
// BuildNode() refuses a key that is not listed here, so a new key needs an entry as well as its
// handling.
constexpr std::string_view kObjectKeys[] = {"name",      "tag",        "layer",    "active",
                                            "transform", "components", "children", "template"};
}

SceneBuilder::SceneBuilder(Engine& engine, std::string file) : _engine(engine), _ctx(std::move(file)) {}

GameObject* SceneBuilder::Build(const Json& description, Transform* parent, Scene* scene, bool asTemplate) {
  std::string parentPath = parent ? parent->gameObject()->Path() : std::string();
  // BuildNode() fills this with the first object it creates. Without the reset, a failure before
  // that point would discard the previous root.
  _root = nullptr;
  try {
    GameObject* go = BuildNode(description, parent, scene, asTemplate, parentPath);
    _built.push_back(go);
    return go;
  } catch (...) {
    if (_root) _engine.DiscardTree(_root);
    throw;
  }
}

GameObject* SceneBuilder::BuildNode(const Json& d, Transform* parent, Scene* scene, bool asTemplate,
                                    const std::string& parentPath) {
  // The object's own name is not known yet, so errors up to the path update below are reported
  // against the parent.
  _ctx.SetObjectPath(parentPath);
  if (!d.is_object()) _ctx.Fail("expected an object description, got " + Excerpt(d));
  for (auto it = d.begin(); it != d.end(); ++it) {
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) == std::end(kObjectKeys))
      _ctx.Fail("unknown object key '" + it.key() + "'");
  }
  auto text = [&](const char* key, const std::string& fallback) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    if (!it->is_string()) {
      _ctx.PushField(key);
      _ctx.Fail("expected a text, got " + Excerpt(*it));
    }
    return it->get<std::string>();
  };

  GameObject* go = nullptr;
  if (d.contains("template")) {
    std::string path = text("template", "");
    GameObject* proto = Resources::LoadTemplate(path);
    if (!proto) {
      _ctx.PushField("template");
      _ctx.Fail("template \"" + path + "\" is missing or could not be loaded");
    }
    go = CopyObjectTree(_engine, *proto, parent, parent ? nullptr : scene, asTemplate, false);
    go->name = text("name", go->name);
  } else {
    // A child starts without a scene and takes the parent's in SetParent(); false keeps the local
    // values, since the description's transform is relative to the parent.
    go = _engine.NewObject(text("name", "GameObject"), parent ? nullptr : scene, asTemplate, true);
    if (parent) go->transform()->SetParent(parent, false);
  }
  if (!_root) _root = go;
  const std::string path = parentPath.empty() ? go->name : parentPath + "/" + go->name;
  _ctx.SetObjectPath(path);

  go->tag = text("tag", go->tag);
  if (auto it = d.find("layer"); it != d.end()) {
    _ctx.PushField("layer");
    FieldCodec<int>::FromJson(go->layer, *it, _ctx);
    _ctx.PopField();
  }
  if (auto it = d.find("active"); it != d.end()) {
    bool active = true;
    _ctx.PushField("active");
    FieldCodec<bool>::FromJson(active, *it, _ctx);
    _ctx.PopField();
    go->SetActive(active);
  }
  if (auto it = d.find("transform"); it != d.end()) {
    _ctx.PushField("transform");
    LoadFields(*go->transform(), *it, _ctx, "transform");
    _ctx.PopField();
  }
  if (auto it = d.find("components"); it != d.end()) {
    if (!it->is_array()) _ctx.Fail("expected 'components' to be a list");
    // Entries patch the template copy's components of their type, each at most once; any other
    // entry adds a component, so one object may carry two of a kind.
    std::vector<Component*> patchable;
    // Taken before the first entry is loaded, so added components are not patched: with one Item
    // in the copy, two Item entries patch that one and add a second.
    for (auto& c : go->components()) patchable.push_back(c.get());
    for (const Json& c : *it) LoadComponent(go, c, patchable);
  }
  if (auto it = d.find("children"); it != d.end()) {
    if (!it->is_array()) _ctx.Fail("expected 'children' to be a list");
    // Children come last because these calls move the context's object path to the child, and a
    // later error of this object would name the wrong one.
    for (const Json& child : *it) BuildNode(child, go->transform(), scene, asTemplate, path);
  }
  return go;
}

void SceneBuilder::LoadComponent(GameObject* go, const Json& c, std::vector<Component*>& patchable) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
    _ctx.Fail("expected a component { \"type\": \"Name\", ... }, got " + Excerpt(c));
  const std::string type = c["type"].get<std::string>();
  Component* target = TakePatchable(patchable, type);
  if (!target) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info) _ctx.Fail("unknown component type '" + type + "'");
    std::unique_ptr<Reflected> made = info->create();
    // Ownership stays with `made` until the cast succeeds, so a type that is not a component is
    // freed when Fail() throws.
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) _ctx.Fail("'" + type + "' is not a component");
    made.release();
    target = go->AddComponent(std::unique_ptr<Component>(component));
    // A transform of another kind replaces the object's transform.
    std::erase_if(patchable, [go](Component* p) {
      // Addresses are compared without touching p, which may already be destroyed.
      return std::none_of(go->components().begin(), go->components().end(),
                          [p](const auto& owned) { return owned.get() == p; });
    });
  }
  _ctx.PushField(type);
  LoadFields(*target, c, _ctx, type);
  _ctx.PopField();
}

// Removing the match is what limits a component to one patch. An exact type wins even when a
// derived one stands earlier in the list.
Component* SceneBuilder::TakePatchable(std::vector<Component*>& patchable, std::string_view type) {
  auto take = [&patchable](auto matches) -> Component* {
    auto it = std::find_if(patchable.begin(), patchable.end(), matches);
    if (it == patchable.end()) return nullptr;
    Component* found = *it;
    patchable.erase(it);
    return found;
  };
  if (Component* exact = take([type](Component* c) { return c->TypeName() == type; })) return exact;
  // Else the first of a type derived from the named one.
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info || !info->isInstance) return nullptr;
  return take([info](Component* c) { return info->isInstance(*c); });
}

// Must follow the last Build(), as a reference may name an object in a later root. Construction
// ends after the references are resolved, so callbacks find them set.
void SceneBuilder::Finish(const std::function<GameObject*(std::string_view)>& find) {
  try {
    _ctx.ResolveReferences(find);
  } catch (...) {
    for (GameObject* go : _built) _engine.DiscardTree(go);
    _built.clear();
    throw;
  }
  for (GameObject* go : _built) go->FinishConstruction();
  _built.clear();
}

}  // namespace platform
