/*
 * Stores position, rotation and scale relative to the parent, and derives world values by walking
 * up the parent chain. Nothing is cached, so a setter has nothing to invalidate, but a world query
 * costs more the deeper the object sits. World setters convert into the parent's space before
 * storing. SetParent() changes the parent link, the children lists and the scene's roots together.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/core/ScratchVector.h"
#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

// These names are the keys of a description's "transform" object, and the values are the local
// ones.
void Transform::Fields(FieldVisitor& v) {
  v.Field("position", _localPosition);
  v.Field("rotation", _localRotation);
  v.Field("scale", _localScale);
}

Vec3 Transform::localEulerAngles() const { return EulerFromQuat(_localRotation); }
void Transform::SetLocalRotation(Quat q) { _localRotation = glm::normalize(q); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { _localRotation = QuatFromEuler(degrees); }

Vec3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }
Quat Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }
Vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
// Multiplies component by component and ignores rotations between levels, so it is approximate for
// a rotated child of an unevenly scaled parent.
Vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetPosition(Vec3 p) { _localPosition = _parent ? _parent->InverseTransformPoint(p) : p; }
void Transform::SetRotation(Quat q) {
  q = glm::normalize(q);
  // World rotation is parent times local, so the local part is the parent's inverse times the
  // wanted rotation.
  _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * q) : q;
}
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
void Transform::SetForward(Vec3 direction) { SetRotation(LookRotation(direction, Vec3(0, 1, 0))); }

Mat4 Transform::localToWorldMatrix() const {
  Mat4 local = TRS(_localPosition, _localRotation, _localScale);
  return _parent ? _parent->localToWorldMatrix() * local : local;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// A fourth component of 1 lets the matrix add its translation; the vector versions pass 0 and get
// rotation and scale alone.
Vec3 Transform::TransformPoint(Vec3 p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.f)); }
Vec3 Transform::InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.f)); }
// Uses the rotation alone, so the length of d is kept whatever the scale.
Vec3 Transform::TransformDirection(Vec3 d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }
Vec3 Transform::TransformVector(Vec3 v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.f)); }
Vec3 Transform::InverseTransformVector(Vec3 v) const { return Vec3(worldToLocalMatrix() * Vec4(v, 0.f)); }

void Transform::Translate(Vec3 delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
  Quat r = QuatFromEuler(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace)
    SetRotation(r * rotation());
  else
    SetLocalRotation(_localRotation * r);
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
  Vec3 dir = worldPoint - position();
  // Within a millionth of a unit there is no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->_parent) t = t->_parent;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  const auto& list = _parent->_children;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& list = _parent->_children;
  std::erase(list, this);
  // The list no longer holds this transform, so index is a place among the others: in A, B, C,
  // moving A to 1 gives B, A, C. The clamp brings the count passed by SetAsLastSibling() down to
  // the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

// A transform counts as its own child here, which SetParent() relies on to refuse a transform as
// its own parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

// An empty path gives this transform. The first child of a name is followed, with no return to a
// later namesake if the rest of the path is missing under it.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->_children) {
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// Leaves the object in neither a children list nor the scene's roots; the caller must place it.
void Transform::DetachFromParent() {
  if (_parent) {
    std::erase(_parent->_children, this);
    _parent = nullptr;
    NoteHierarchyChange();
  }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: " + gameObject()->Path() + " cannot become a child of its own descendant");
    return;
  }
  GameObject* go = gameObject();
  // The active state and world values must be read before the links change, as they depend on the
  // old parent.
  const bool wasActive = go->activeInHierarchy();
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  if (_parent)
    DetachFromParent();
  else if (go->_scene)
    go->_scene->RemoveRoot(go);

  _parent = parent;
  NoteHierarchyChange();
  Scene* scene = parent ? parent->gameObject()->_scene : go->_scene;
  if (parent)
    parent->_children.push_back(this);
  else if (scene)
    scene->AddRoot(go);

  // The whole subtree moves along, since its objects store their scene individually.
  if (scene != go->_scene) {
    ScratchVector<Transform*> stack;
    stack->push_back(this);
    while (!stack->empty()) {
      Transform* t = stack->back();
      stack->pop_back();
      t->gameObject()->_scene = scene;
      stack->insert(stack->end(), t->_children.begin(), t->_children.end());
    }
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = parent ? parent->lossyScale() : Vec3(1.f);
    // World scale 6 under a parent of 2 gives 3. A parent scale of zero cannot be divided out, so
    // the world value is stored instead.
    auto safeDiv = [](float a, float b) { return b == 0.f ? a : a / b; };
    _localScale = Vec3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z));
  }

  if (wasActive != go->activeInHierarchy() && !go->isTemplate()) {
    if (Engine* e = Engine::TryCurrent()) e->SyncTree(go);
  }
}

}  // namespace platform
