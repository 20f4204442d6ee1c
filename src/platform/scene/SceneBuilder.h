#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Contexts.h"
#include "platform/data/JsonFwd.h"

namespace platform {

class Component;
class Engine;
class GameObject;
class Scene;
class Transform;

// Builds object trees from their JSON descriptions:
//   { "name": "Pallet", "tag": "Untagged", "layer": 0, "active": true,
//     "transform": { "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "LootCollector", "_interval": 0.1, "_storage": { "ref": "Player/Hands" } } ],
//     "children": [ ... ] }
// or a copy of a template, with optional overrides of the same keys:
//   { "template": "Templates/Box", "name": "Box2", "components": [ { "type": "Item", "_id": "ball" } ] }
// where a component entry patches the copy's first component of that type (or adds one).
// Objects are built without callbacks; Finish() resolves references and ends construction.
class SceneBuilder {
 public:
  SceneBuilder(Engine& engine, std::string file);

  // As a root of `scene`, under `parent`, or (both null) as a template object.
  GameObject* Build(const Json& description, Transform* parent, Scene* scene, bool asTemplate);
  // Resolves every reference with `find` (path → object), then lets callbacks run on the built trees.
  // On failure the built trees are discarded and the LoadError is rethrown.
  void Finish(const std::function<GameObject*(std::string_view)>& find);
  LoadContext& context() { return _ctx; }

 private:
  GameObject* BuildNode(const Json& d, Transform* parent, Scene* scene, bool asTemplate, const std::string& parentPath);
  void LoadComponent(GameObject* go, const Json& c, std::vector<Component*>& patchable);
  static Component* TakePatchable(std::vector<Component*>& patchable, std::string_view type);

  Engine& _engine;
  LoadContext _ctx;
  std::vector<GameObject*> _built;
  GameObject* _root = nullptr;  // the root being built, discarded if the build fails
};

}  // namespace platform
