#pragma once
#include <string>

#include "platform/data/Poly.h"
#include "platform/scene/Ref.h"
#include "tweening/MotionHandle.h"
#include "tweening/TweenEase.h"

namespace tweening {

// What a motion tween's value drives; bound to the first handle it is given.
class MotionType : public platform::Reflected {
 public:
  void Init(MotionHandle* handle, IMovable* executor);
  bool IsInit() const { return _isInit; }
  MotionHandle* Handle() const { return _handle.Get(); }
  IMovable* Executor() const { return _executor; }
  TweenEase* Ease() const { return _ease.get(); }
  void SetEase(std::unique_ptr<TweenEase> ease) { _ease.reset(std::move(ease)); }

  virtual void OnInit() {}
  virtual void Update(float normalValue) = 0;
  virtual void OnDrawGizmos() {}
  // Empty when the numbers can run; otherwise what is wrong with them.
  virtual std::string Problem() const;

  void Fields(platform::FieldVisitor& v) override { v.Field("Ease", _ease); }

 private:
  platform::Ref<MotionHandle> _handle;
  IMovable* _executor = nullptr;  // the motion tween holding this motion type
  platform::Poly<TweenEase> _ease;
  bool _isInit = false;
};

// Straight between two offsets from where the object stood at init; no ease.
class LerpMovement : public MotionType, public IInverseValue {
  PT_REFLECT(tweening, LerpMovement)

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
  platform::Vec3 _min{0.f};
  platform::Vec3 _max{0.f};
  platform::Vec3 _startPos{0.f};
  // Worked out at init: the two ends, and whether they differ at all.
  platform::Vec3 _from{0.f};
  platform::Vec3 _to{0.f};
  bool _moves = false;
};

// Turns about an axis: `_axis` full turns per unit value, from the start rotation when the executor
// starts from the present placement.
class SimpleRotation : public MotionType {
  PT_REFLECT(tweening, SimpleRotation)

 public:
  void OnInit() override;
  void Update(float t) override;
  void SetAxis(platform::Vec3 axis) { _axis = axis; }
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Vec3 _axis{0.f};
  platform::Quat _startRotation = platform::QuatIdentity;
  bool _hasStartRotation = false;
};

// Eases from the position at init to a target; advances only by StepScale per second of game time.
class TargetMovement : public MotionType {
  PT_REFLECT(tweening, TargetMovement)

 public:
  void OnInit() override;
  void Update(float normalValue) override;
  void SetTarget(platform::Vec3 target) { _targetPosition = target; }
  void Fields(platform::FieldVisitor& v) override;

 protected:
  float Progress = 0.f;
  float StepScale = 0.f;

 private:
  platform::Vec3 _initialPosition{0.f};
  platform::Vec3 _targetPosition{0.f};
};

}  // namespace tweening
