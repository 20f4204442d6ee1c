#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace foundation {

class BaseComponentSaver {
 public:
  virtual ~BaseComponentSaver() = default;
};

// The registered T of each scene object, by the object's instance id.
template <class T>
class ComponentSaver : public BaseComponentSaver {
 public:
  using Map = std::unordered_map<int, platform::Ref<T>>;
  Map components;

  void Insert(int id, platform::Ref<T> element) {
    if (components.contains(id)) return;
    if (_spare.empty()) {
      components.emplace(id, std::move(element));
      return;
    }
    // An entry removed before: objects that come and go (pooled ones) allocate nothing.
    typename Map::node_type node = std::move(_spare.back());
    _spare.pop_back();
    node.key() = id;
    node.mapped() = std::move(element);
    components.insert(std::move(node));
  }
  void Erase(typename Map::iterator it) {
    _spare.push_back(components.extract(it));
    _spare.back().mapped().Reset();
  }

 private:
  std::vector<typename Map::node_type> _spare;
};

// Maps scene objects to the game components registered for them, so trigger volumes find the
// component of an entering object with one lookup instead of searching its components. Entries
// live for the run; components remove themselves when they go. Destroyed components read absent.
class ComponentStorage {
 public:
  // Registers `element` under its object's id; an object already registered keeps its first one.
  template <class T>
  static void Add(T* element) {
    if (!element) return;
    Saver<T>(true)->Insert(GetId(element->gameObject()), platform::Ref<T>(element));
  }

  template <class T>
  static T* GetElement(int id) {
    auto* saver = Saver<T>(false);
    if (!saver) return nullptr;
    auto it = saver->components.find(id);
    return it == saver->components.end() ? nullptr : it->second.Get();
  }
  template <class T>
  static T* GetElement(const platform::Component* component) {
    return component ? GetElement<T>(GetId(component->gameObject())) : nullptr;
  }
  template <class T>
  static T* GetElement(const platform::GameObject* go) {
    return go ? GetElement<T>(GetId(go)) : nullptr;
  }
  template <class T>
  static bool TryGetElement(const platform::GameObject* go, T*& element) {
    element = GetElement<T>(go);
    return element != nullptr;
  }

  template <class T>
  static void Remove(int id) {
    auto* saver = Saver<T>(false);
    if (!saver) return;
    if (auto it = saver->components.find(id); it != saver->components.end()) saver->Erase(it);
  }
  // Removes the entry only when it is `element` itself: a duplicate that was turned away by Add
  // leaves the first registration in place.
  template <class T>
  static void Remove(T* element) {
    if (!element) return;
    auto* saver = Saver<T>(false);
    if (!saver) return;
    auto it = saver->components.find(GetId(element->gameObject()));
    if (it != saver->components.end() && it->second.Raw() == element) saver->Erase(it);
  }
  template <class T>
  static void Remove(const platform::Component* component) {
    if (component) Remove<T>(GetId(component->gameObject()));
  }
  template <class T>
  static void Remove(const platform::GameObject* go) {
    if (go) Remove<T>(GetId(go));
  }

  static int GetId(const platform::GameObject* go) { return go ? go->GetInstanceID() : 0; }

  static void ResetStatics() { Storage().clear(); }

 private:
  static std::unordered_map<std::type_index, std::unique_ptr<BaseComponentSaver>>& Storage() {
    static std::unordered_map<std::type_index, std::unique_ptr<BaseComponentSaver>> storage;
    return storage;
  }
  template <class T>
  static ComponentSaver<T>* Saver(bool create) {
    auto& storage = Storage();
    auto it = storage.find(typeid(T));
    if (it != storage.end()) return static_cast<ComponentSaver<T>*>(it->second.get());
    if (!create) return nullptr;
    auto made = std::make_unique<ComponentSaver<T>>();
    auto* raw = made.get();
    storage.emplace(typeid(T), std::move(made));
    return raw;
  }
};

}  // namespace foundation
