#pragma once
#include <cstddef>
#include <string>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace platform {

class GameObject;
class Transform;

// A part of a GameObject. The object owns its components; everyone else holds Ref<T>.
class Component : public Object {
 public:
  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;

  // Component lookups on the same object (forwarded to the GameObject).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  // Destroy of this component or its object was asked for or is under way.
  bool isDestroying() const;

  // Its object went back to the object pool (after OnDestroy). Forget here what play left in
  // members outside Fields(): the fields are copied anew from the template when the object is taken
  // out again, and it must then behave exactly as a fresh copy.
  virtual void OnReturnedToPool() {}

  // "Component on Object/Path" for error messages.
  std::string DescribeForLog() const;

  // A number per component type for the whole run (0, 1, 2... in order of first use), given to a
  // component when it joins an object; component lookups remember per number what a type is.
  static int TypeNumberOf(const Component& c);
  static std::size_t TypeNumberCount();
  int typeNumber() const { return _typeNumber; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* _gameObject = nullptr;
  bool _destroyRequested = false;
  int _typeNumber = -1;
};

}  // namespace platform
