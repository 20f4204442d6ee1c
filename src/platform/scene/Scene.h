#pragma once
#include <string>
#include <vector>

namespace platform {

class GameObject;

// A loaded scene: its name and its root objects in order. The engine owns the objects;
// the scene only lists them. The keep-alive scene holds objects that survive scene loads.
class Scene {
 public:
  explicit Scene(std::string name) : _name(std::move(name)) {}
  const std::string& name() const { return _name; }
  const std::vector<GameObject*>& roots() const { return _roots; }
  // The first root named `first`, then children down the '/'-separated path.
  GameObject* Find(std::string_view path) const;
  // A scene being built by an asynchronous load: its objects wake only when it is activated.
  bool isStaging() const { return _staging; }
  void SetStaging(bool staging) { _staging = staging; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  void AddRoot(GameObject* go) { _roots.push_back(go); }
  void RemoveRoot(GameObject* go);

  std::string _name;
  std::vector<GameObject*> _roots;
  bool _staging = false;
};

}  // namespace platform
