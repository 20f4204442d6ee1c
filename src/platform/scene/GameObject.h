#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace platform {

class Behaviour;
class Scene;

// A node of the scene: name, tag, layer, active flag, a Transform and components.
// The engine owns it; hold it through Ref<GameObject>.
class GameObject final : public Object {
  PT_REFLECT(platform, GameObject)

 public:
  ~GameObject() override;

  Transform* transform() const { return _transform; }
  Scene* scene() const { return _scene; }
  // Template (prefab) objects live outside every scene and never run callbacks.
  bool isTemplate() const { return _isTemplate; }

  std::string tag = "Untagged";
  int layer = 0;
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const;
  void SetActive(bool value);

  template <class T>
  T* AddComponent();
  // Adds a component by its registered type name; throws when the name is unknown.
  Component* AddComponent(std::string_view typeName);
  // Adding a Transform subclass (a UI rectangle) replaces the object's transform, keeping its
  // local values, parent and children.
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // The same appended to a list the caller owns.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  Component* GetComponentByTypeName(std::string_view typeName) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  bool isConstructing() const { return _constructing; }
  // Destroy was asked for (it happens at the end of the frame) or is under way.
  bool isDestroying() const { return _destroyRequested; }
  // Ends construction of a tree built by a load or a copy (callbacks may run from here on).
  void FinishConstruction();

  // "Root/Child/Name": names from the scene root down.
  std::string Path() const;

 private:
  friend class Engine;
  friend class ObjectPool;
  friend class Scene;
  friend class Transform;
  friend class SceneBuilder;
  explicit GameObject(std::string name);
  // Whether c is a T, asked of dynamic_cast once per component type and remembered.
  template <class T>
  static T* As(Component* c);
  // Frame callbacks T overrides, for a T whose own class body has no PT_REFLECT.
  static void AddFrameCallbacks(Behaviour* b, std::uint8_t callbacks);
  void ReplaceTransform(std::unique_ptr<Transform> replacement);

  Transform* _transform = nullptr;
  Scene* _scene = nullptr;
  bool _activeSelf = true;
  bool _isTemplate = false;
  bool _destroyRequested = false;
  bool _constructing = false;               // being built by a load or a copy, or kept in a pool: no callbacks
  const GameObject* _pooledFrom = nullptr;  // a pooled copy's template: destroying it returns it to the pool
  std::vector<std::unique_ptr<Component>> _components;
};

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
  auto made = std::make_unique<T>();
  if constexpr (std::is_base_of_v<Behaviour, T>) AddFrameCallbacks(made.get(), FrameCallbacksOf<T>());
  return static_cast<T*>(AddComponent(std::unique_ptr<Component>(std::move(made))));
}

template <class T>
T* GameObject::As(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    static std::vector<std::int8_t> matches;  // per type number: unknown (-1), not a T (0), a T (1)
    const auto number = static_cast<std::size_t>(c->_typeNumber);
    if (number >= matches.size()) matches.resize(Component::TypeNumberCount(), -1);
    if (matches[number] < 0) matches[number] = dynamic_cast<T*>(c) ? 1 : 0;
    return matches[number] ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : _components)
    if (T* t = As<T>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (auto& c : _components)
    if (T* t = As<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : _transform->children()) {
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  GetComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  struct Walk {
    static void Run(const GameObject* go, bool inactive, std::vector<T*>& out) {
      if (!inactive && !go->activeInHierarchy()) return;
      go->GetComponents<T>(out);
      for (Transform* child : go->transform()->children()) Run(child->gameObject(), inactive, out);
    }
  };
  Walk::Run(this, includeInactive, out);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = _transform; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

}  // namespace platform
