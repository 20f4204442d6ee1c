/*
 * Strategies that turn a value in [0, 1] into a kinematic move of a rigid body. The obstacle calls
 * Init with its body, which stores it and runs OnInit to capture what the motion starts from, then
 * calls Update with each new value. A type that also implements IInverseValue can tell which value
 * matches the body's place at init, so the motion can begin there.
 */
#pragma once
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/RefCodec.h"

namespace tweening {

class DynamicObstacle;

// What a dynamic obstacle's value drives: its body, moved kinematically.
class DynamicMovingType : public platform::Reflected {
 public:
  // The inverse-value rule of the obstacles, the same shape as the motion tweens' own.
  class IInverseValue {
   public:
    virtual ~IInverseValue() = default;
    virtual float GetValue() const = 0;
  };

  void Init(platform::Rigidbody* handler, DynamicObstacle* executor);
  platform::Rigidbody* Handler() const { return _handler.Get(); }
  DynamicObstacle* Target() const { return _target; }

  // Runs inside Init, once Handler and Target can be read.
  virtual void OnInit() {}
  virtual void Update(float normalValue) = 0;
  virtual void OnDrawGizmos() {}

 private:
  platform::Ref<platform::Rigidbody> _handler;
  DynamicObstacle* _target = nullptr;  // the obstacle holding this moving type
  bool _isInit = false;
};

class Moving : public DynamicMovingType, public DynamicMovingType::IInverseValue {
  PT_REFLECT(tweening, Moving)

 public:
  static float InverseLerp(platform::Vec3 a, platform::Vec3 b, platform::Vec3 value);
  void OnInit() override;
  void Update(float t) override;
  float GetValue() const override;
  void SetRange(platform::Vec3 min, platform::Vec3 max) {
    _min = min;
    _max = max;
  }
  void Fields(platform::FieldVisitor& v) override;

 private:
  // Offsets from _startPos, not world points.
  platform::Vec3 _min{0.f};
  platform::Vec3 _max{0.f};
  platform::Vec3 _startPos{0.f};
};

class AxisRotation : public DynamicMovingType {
  PT_REFLECT(tweening, AxisRotation)

 public:
  void OnInit() override;
  void Update(float t) override;
  void SetAxis(platform::Vec3 axis) { _axis = axis; }
  void Fields(platform::FieldVisitor& v) override { v.Field("_axis", _axis); }

 private:
  // Full turns per unit value: y = 0.5 ends at 180 degrees.
  platform::Vec3 _axis{0.f};
  platform::Quat _startRotation = platform::QuatIdentity;
  bool _hasStartRotation = false;
};

}  // namespace tweening
