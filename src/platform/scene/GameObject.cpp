#include "platform/scene/GameObject.h"

#include <stdexcept>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace platform {

PT_REGISTER_TYPE(GameObject).Method("SetActive", &GameObject::SetActive);

GameObject::GameObject(std::string n) {
  name = std::move(n);
  auto t = std::make_unique<Transform>();
  t->_gameObject = this;
  _transform = t.get();
  _components.push_back(std::move(t));
}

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
  if (_isTemplate || before == activeInHierarchy()) return;
  if (Engine* e = Engine::TryCurrent()) e->SyncTree(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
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
  made.release();
  return AddComponent(std::unique_ptr<Component>(c));
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (auto& c : _components)
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name;
  for (const Transform* t = _transform->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

}  // namespace platform

namespace platform {
void GameObject::FinishConstruction() {
  _constructing = false;
  for (Transform* child : _transform->children()) child->gameObject()->FinishConstruction();
}
}  // namespace platform
