/*
 * Advances a time counted in periods and folds it into [0, 1] for a motion type to apply through a
 * handle. Automatic looping and callers setting a value by hand both go through SetValue, which
 * makes a body kinematic, binds the motion type to the handle on first use and then drives it.
 * Problem checks the same data beforehand and changes nothing.
 */
#include "tweening/MotionTween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "tweening/NumberText.h"

namespace tweening {

void MotionTween::Update() {
  if (!IsRunning()) return;
  // Applies the present time before advancing it, so the start is shown first and a time replaced
  // during binding is built upon.
  ApplyLooping();
  _elapsedTime += StepDelta() * Speed;
}

float MotionTween::StepDelta() const {
  switch (UpdateType) {
    case UpdateType::Fixed:
      return platform::Time::fixedDeltaTime();
    case UpdateType::NormalUnscaled:
      return platform::Time::unscaledDeltaTime();
    case UpdateType::Normal:
    case UpdateType::Late:
      break;
  }
  // A per-frame tween called from a physics step (by hand) still moves at its speed.
  return platform::Time::inFixedTimeStep() ? platform::Time::fixedDeltaTime() : platform::Time::deltaTime();
}

void MotionTween::ApplyLooping() {
  switch (_autoLoopType) {
    case AutoModeLoopType::Repeat:
      SetValue(_elapsedTime - std::floor(_elapsedTime));
      break;
    case AutoModeLoopType::PingPong: {
      // r is the place within a two-period cycle: time 3.25 gives r = 1.25 and a value of 0.75,
      // falling.
      const float r = _elapsedTime - 2.f * std::floor(_elapsedTime / 2.f);
      SetValue(1.f - std::abs(r - 1.f));
      break;
    }
  }
}

void MotionTween::SetValue(float v) {
  if (!_motionType) throw std::runtime_error("Тип передвижения не задан");
  _value = std::clamp(v, 0.f, 1.f);
  MotionHandle* handle = _handle.Get();
  if (!handle) throw std::runtime_error("Motion tween has no Handle");
  if (PhysicsBodyHandle* body = BodyHandle(handle); body && !body->Body()->isKinematic()) {
    platform::Log::Warning("Динамическим препядствиям запрещено иметь физику");
    body->Body()->SetIsKinematic(true);
  }
  if (_motionType->Handle() != handle) {
    _motionType->Init(handle, this);
    if (auto* inverse = dynamic_cast<IInverseValue*>(_motionType.get())) {
      // Moving the time along with the value lets the next update carry on from here.
      _elapsedTime = _value = inverse->GetValue();
    } else {
      platform::Log::Warning("Этот тип передвижение не умеет начинать движение с стартовой позиции");
    }
  }
  _motionType->Update(_value);
}

PhysicsBodyHandle* MotionTween::BodyHandle(MotionHandle* handle) {
  // Casts only when the handle changes, sparing each update a dynamic_cast. Both cached pointers
  // start null, so they agree from the outset.
  if (handle != _castHandle) {
    _castHandle = handle;
    _bodyHandle = dynamic_cast<PhysicsBodyHandle*>(handle);
  }
  return _bodyHandle;
}

std::string MotionTween::Problem() const {
  if (!std::isfinite(Speed) || Speed <= 0.f)
    return "Speed must be a positive number of periods per second, got " + NumberText(Speed);
  if (!_motionType) return "Тип передвижения не задан";
  if (!_handle) return "no Handle";
  // SetValue dereferences the body, so this has to hold before the tween runs.
  if (auto* body = dynamic_cast<PhysicsBodyHandle*>(_handle.Get()); body && !body->Body())
    return "its PhysicsBodyHandle has no Body";
  return _motionType->Problem();
}

void MotionTween::Fields(platform::FieldVisitor& v) {
  Tween::Fields(v);
  v.Field("MotionType", _motionType);
  v.Field("Handle", _handle);
  v.Field("StartMoveFromThisPosition", StartMoveFromThisPosition);
  v.Field("AutoLoopType", _autoLoopType);
  v.Field("ElapsedTime", _elapsedTime);
  v.Field("_value", _value);
}

}  // namespace tweening
