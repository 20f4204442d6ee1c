/*
 * Holds the components of one object and keeps its Transform as the first of them, a place
 * ReplaceTransform relies on. Adding a behaviour or changing the active state is passed on to the
 * current engine, if there is one, which then runs the callbacks that follow. Template objects
 * skip that step, so they stay silent.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(std::string n) {
  name = std::move(n);
  auto t = std::make_unique<Transform>();
  t->_gameObject = this;
  t->_typeNumber = Component::TypeNumberOf(*t);
  _transform = t.get();
  _components.push_back(std::move(t));
}

// Popping from the back destroys components in reverse order, so the transform in front goes last.
GameObject::~GameObject() {
  // Components die first, while the object they point to still exists.
  while (!_components.empty()) _components.pop_back();
  Invalidate();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = _transform; t; t = t->parent())
    if (!t->gameObject()->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (_activeSelf == value) return;
  const bool before = activeInHierarchy();
  _activeSelf = value;
  // Under an inactive parent the result is false before and after, so only the flag changes and no
  // callbacks are due.
  if (_isTemplate || before == activeInHierarchy()) return;
  if (Engine* e = Engine::TryCurrent()) e->SyncTree(this);
}

// The new transform takes over the local values, the children and the old one's exact place among
// its siblings, so hierarchy order does not change.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
  Transform* old = _transform;
  Transform* t = replacement.get();
  t->_gameObject = this;
  t->_localPosition = old->_localPosition;
  t->_localRotation = old->_localRotation;
  t->_localScale = old->_localScale;
  t->_parent = old->_parent;
  t->_children = std::move(old->_children);
  old->_children.clear();
  for (Transform* child : t->_children) child->_parent = t;
  if (t->_parent) std::replace(t->_parent->_children.begin(), t->_parent->_children.end(), old, t);
  // The old transform is left without parent or children, so its destruction cannot reach into the
  // links handed over.
  old->_parent = nullptr;
  _transform = t;
  Transform::NoteHierarchyChange();
  _components.front() = std::move(replacement);  // the old transform dies here
}

void GameObject::AddFrameCallbacks(Behaviour* b, std::uint8_t callbacks) { b->_callbacks |= callbacks; }

// Takes ownership and returns a borrowed pointer; the component must not be null. Its type number
// is set first, before the engine registers it.
Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  // A transform of another kind (a UI rectangle) takes the place of the plain one.
  component->_typeNumber = Component::TypeNumberOf(*component);
  if (auto* t = dynamic_cast<Transform*>(component.get())) {
    // Ownership passes to a pointer of the derived type, with nothing in between that could leak
    // it.
    component.release();
    ReplaceTransform(std::unique_ptr<Transform>(t));
    return t;
  }
  Component* c = component.get();
  c->_gameObject = this;
  _components.push_back(std::move(component));
  if (auto* b = dynamic_cast<Behaviour*>(c); b && !_isTemplate) {
    if (Engine* e = Engine::TryCurrent()) {
      e->RegisterBehaviour(b);
      e->SyncBehaviour(b);
    }
  }
  return c;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  std::unique_ptr<Reflected> made = TypeRegistry::Create(typeName);
  if (!made) throw std::invalid_argument("Unknown component type \"" + std::string(typeName) + "\"");
  auto* c = dynamic_cast<Component*>(made.get());
  if (!c || dynamic_cast<Transform*>(c))
    throw std::invalid_argument("\"" + std::string(typeName) + "\" is not a component that can be added");
  // Released only after the checks, so a throw above still frees the new object.
  made.release();
  return AddComponent(std::unique_ptr<Component>(c));
}

// An exact type name wins over a derived type, even when the derived component comes earlier in
// the list.
Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (auto& c : _components)
    if (c->TypeName() == typeName) return c.get();
  // Else the first component of a type derived from the named one.
  if (const TypeInfo* info = TypeRegistry::Find(typeName); info && info->isInstance)
    for (auto& c : _components)
      if (info->isInstance(*c)) return c.get();
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name;
  // Puts each ancestor's name in front: a hand under an arm under a body gives "body/arm/hand".
  for (const Transform* t = _transform->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

}  // namespace platform

namespace platform {
// Clears the flag on the whole tree, parents before children; inactive children are included.
void GameObject::FinishConstruction() {
  _constructing = false;
  for (Transform* child : _transform->children()) child->gameObject()->FinishConstruction();
}
}  // namespace platform
