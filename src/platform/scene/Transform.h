#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

// Position, rotation and scale relative to the parent, and the ordered list of children.
// World values are computed from the parent chain on request.
class Transform : public Component {
  PT_REFLECT(platform, Transform)

 public:
  Vec3 localPosition() const { return _localPosition; }
  Quat localRotation() const { return _localRotation; }
  Vec3 localScale() const { return _localScale; }
  Vec3 localEulerAngles() const;
  void SetLocalPosition(Vec3 p) { _localPosition = p; }
  void SetLocalRotation(Quat q);
  // For a rotation already of unit length, such as a slerp's: stored as it is.
  void SetLocalRotationUnit(Quat q) { _localRotation = q; }
  void SetLocalScale(Vec3 s) { _localScale = s; }
  void SetLocalEulerAngles(Vec3 degrees);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 degrees);
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  void SetForward(Vec3 direction);

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const;
  Vec3 InverseTransformDirection(Vec3 d) const;
  Vec3 TransformVector(Vec3 v) const;
  Vec3 InverseTransformVector(Vec3 v) const;

  void Translate(Vec3 delta, bool worldSpace = false);
  void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vec3 worldPoint, Vec3 worldUp = Vec3(0, 1, 0));

  Transform* parent() const { return _parent; }
  Transform* root() const;
  // worldPositionStays keeps the world position, rotation and (approximately) scale.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return _children; }
  // Counts the changes of parents anywhere (and of interface layouts loaded from data): what is
  // laid out from the hierarchy needs doing again only when it moved on.
  static std::uint64_t hierarchyVersion() { return _hierarchyVersion; }
  static void NoteHierarchyChange() { ++_hierarchyVersion; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  // A child by path of names separated by '/', relative to this transform.
  Transform* Find(std::string_view path) const;

  void Fields(FieldVisitor& v) override;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void DetachFromParent();

 protected:
  Vec3 _localPosition{0.f};
  Vec3 _localScale{1.f};
  alignas(16) Quat _localRotation{1.f, 0.f, 0.f, 0.f};  // never across two cache lines
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;

 private:
  static inline std::uint64_t _hierarchyVersion = 0;
};

}  // namespace platform
