#pragma once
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

  // "Component on Object/Path" for error messages.
  std::string DescribeForLog() const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* _gameObject = nullptr;
  bool _destroyRequested = false;
};

}  // namespace platform
