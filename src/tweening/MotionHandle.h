#pragma once
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"
#include "tweening/MotionInterfaces.h"

namespace tweening {

class MotionHandleBase : public platform::Component, public IMotionHandle {};

// Moves a placement: `Root`, or the handle's own object when none is set.
class MotionHandle : public MotionHandleBase {
  PT_REFLECT(tweening, MotionHandle)

 public:
  platform::Transform* Root() const;
  void SetRoot(platform::Transform* root) { _root = platform::Ref<platform::Transform>(root); }

  platform::Vec3 Position() const override { return Root()->position(); }
  void SetPosition(platform::Vec3 position) override { Root()->SetPosition(position); }
  platform::Quat Rotation() const override { return Root()->rotation(); }
  void SetRotation(platform::Quat rotation) override { Root()->SetRotation(rotation); }

  void Fields(platform::FieldVisitor& v) override { v.Field("Root", _root); }

 private:
  platform::Ref<platform::Transform> _root;
};

// Moves a kinematic rigid body through the physics engine, so what it touches feels the motion.
class PhysicsBodyHandle : public MotionHandle {
  PT_REFLECT(tweening, PhysicsBodyHandle)

 public:
  // `Body`, or the body on the handle's own object when none is set.
  platform::Rigidbody* Body() const;
  void SetBody(platform::Rigidbody* body) { _body = platform::Ref<platform::Rigidbody>(body); }

  platform::Vec3 Position() const override { return Body()->position(); }
  void SetPosition(platform::Vec3 position) override { Body()->MovePosition(position); }
  platform::Quat Rotation() const override { return Body()->gameObject()->transform()->rotation(); }
  void SetRotation(platform::Quat rotation) override { Body()->MoveRotation(rotation); }

  void Fields(platform::FieldVisitor& v) override {
    MotionHandle::Fields(v);
    v.Field("Body", _body);
  }

 private:
  platform::Ref<platform::Rigidbody> _body;
};

}  // namespace tweening
