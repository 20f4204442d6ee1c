#pragma once
#include <memory>

#include "platform/physics/Bounds.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Behaviour.h"

class btCollisionShape;
class btCollisionObject;

namespace platform {

class PhysicsWorld;

// What the broadphase filter and the contact pass know about one Bullet object.
struct PhysicsProxy {
  Collider* collider = nullptr;  // standalone objects (static solids and every trigger)
  Rigidbody* body = nullptr;     // the body this object is or follows
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;  // a non-kinematic body
  bool empty = false;    // a body without solid colliders: touches nothing
};

// Base of the collision shapes. A collider under a Rigidbody (on its object or a child without
// a body of its own) moves with that body; without one it is static. Solid colliders of a body
// form its shape; a trigger is a separate Bullet object that follows its body, so it never
// pushes anything. The Transform's scale applies. Switching `enabled` off (or deactivating the
// object) takes the collider out of the simulation, and its trigger pairs end with an exit.
//
// Size and trigger changes are picked up at the next physics step; so are moves of static
// colliders made through their Transform.
class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0.f};  // in the collider's local space (scaled with it)

  // The body this collider moves with, or nothing for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider, from its Transform.
  Bounds bounds() const;
  // Whether it is in the simulation now.
  bool isSimulated() const { return _slot >= 0; }

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shape in the collider's own space, centred on its origin (the world adds `center`),
  // with `scale` applied. Sizes pass through SafeSize first.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
  // The numbers that define the shape, compared each step to notice changes.
  virtual Vec4 ShapeParams() const = 0;
  // Half extents of the shape's local box with `scale` applied.
  virtual Vec3 LocalHalfExtents(Vec3 scale) const = 0;
  // A size that is not a positive finite number becomes a tiny one; logged once per collider.
  float SafeSize(float value, const char* what) const;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;

  int _slot = -1;              // index in the world's collider table while simulated
  Rigidbody* _body = nullptr;  // the body it is attached to while simulated
  std::unique_ptr<btCollisionShape> _shape;
  std::unique_ptr<btCollisionObject> _object;  // standalone object (static solid or trigger)
  PhysicsProxy _proxy;
  Vec4 _builtParams{0.f};
  Vec3 _builtScale{0.f};
  Vec3 _builtCenter{0.f};
  bool _builtTrigger = false;
  Vec3 _lastPosition{0.f};  // pose last handed to Bullet (standalone objects)
  Quat _lastRotation{1.f, 0.f, 0.f, 0.f};
  mutable bool _sizeWarned = false;
  bool _poseWarned = false;
};

// A box of `size` (local units).
class BoxCollider : public Collider {
  PT_REFLECT(platform, BoxCollider)

 public:
  Vec3 size{1.f};
  void Fields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
  Vec4 ShapeParams() const override { return Vec4(size, 0.f); }
  Vec3 LocalHalfExtents(Vec3 scale) const override;
};

// A sphere of `radius`, scaled by the largest axis of the scale.
class SphereCollider : public Collider {
  PT_REFLECT(platform, SphereCollider)

 public:
  float radius = 0.5f;
  void Fields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
  Vec4 ShapeParams() const override { return Vec4(radius, 0.f, 0.f, 0.f); }
  Vec3 LocalHalfExtents(Vec3 scale) const override;
};

// A capsule along local axis `direction` (0 = X, 1 = Y, 2 = Z); `height` is the full length
// including both caps (never shorter than the diameter).
class CapsuleCollider : public Collider {
  PT_REFLECT(platform, CapsuleCollider)

 public:
  float radius = 0.5f;
  float height = 2.f;
  int direction = 1;
  void Fields(FieldVisitor& v) override;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
  Vec4 ShapeParams() const override { return Vec4(radius, height, static_cast<float>(direction), 0.f); }
  Vec3 LocalHalfExtents(Vec3 scale) const override;

 private:
  // Scaled radius and half the cylinder part's length along the axis.
  void Scaled(Vec3 scale, float& r, float& halfCylinder) const;
};

}  // namespace platform
