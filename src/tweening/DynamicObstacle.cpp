/*
 * Drives one body from a running time counted in periods. Awake checks the setup and may refuse
 * the automatic motion; each physics step folds the time into [0, 1], passes it to SetValue and
 * then advances the time. SetValue binds the moving type to the body on first use, which may
 * replace both value and time, and then lets the type move the body.
 */
#include "tweening/DynamicObstacle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "tweening/MotionType.h"
#include "tweening/NumberText.h"

namespace tweening {

void DynamicObstacle::Awake() {
  std::string problem;
  // The first failing check is the one reported. The speed matters only to automatic motion;
  // isfinite is needed because NaN would pass the <= 0 test.
  if (!_movingType)
    problem = "тип передвижения не задан";
  else if (_autoMove && (!std::isfinite(_speed) || _speed <= 0.f))
    problem = "_speed must be a positive number of periods per second, got " + NumberText(_speed);
  else if (!Handler)
    problem = "no Handler body";
  if (problem.empty()) return;
  _refused = true;
  platform::Log::Error(DescribeForLog() + ": the motion is refused: " + problem);
}

void DynamicObstacle::FixedUpdate() {
  if (!_autoMove || _refused) return;
  switch (_autoLoopType) {
    case AutoModeLoopType::PingPong: {
      // A triangle wave two periods long: time 0.5 gives 0.5, time 1 gives 1, and time 1.5 gives r
      // = 1.5 and so 0.5 on the way back.
      const float r = _time - 2.f * std::floor(_time / 2.f);
      SetValue(1.f - std::abs(r - 1.f));
      break;
    }
    case AutoModeLoopType::Repeat:
      SetValue(_time - std::floor(_time));
      break;
  }
  // Comes after SetValue, which may set _time from the body's place on the first step; the advance
  // then counts from there.
  _time += platform::Time::fixedDeltaTime() * _speed;
}

void DynamicObstacle::SetValue(float v) {
  if (!_movingType) throw std::runtime_error("тип передвижения не задан");
  _value = std::clamp(v, 0.f, 1.f);
  platform::Rigidbody* body = Handler.Get();
  if (!body) return;
  if (!body->isKinematic()) {
    platform::Log::Warning("Динамическим препядствиям запрещено иметь физику");
    body->SetIsKinematic(true);
  }
  if (_movingType->Handler() != body) {
    _movingType->Init(body, this);
    if (StartMoveFromThisPosition) {
      if (auto* inverse = dynamic_cast<DynamicMovingType::IInverseValue*>(_movingType.get()))
        _value = _time = inverse->GetValue();
      else
        platform::Log::Warning("этот тип передвижение не умеет начинать движение с стартовой позиции");
    }
  }
  _movingType->Update(_value);
}

void DynamicObstacle::Fields(platform::FieldVisitor& v) {
  v.Field("_movingType", _movingType);
  v.Field("_speed", _speed);
  v.Field("_autoMove", _autoMove);
  v.Field("_autoLoopType", _autoLoopType);
  v.Field("StartMoveFromThisPosition", StartMoveFromThisPosition);
  v.Field("Handler", Handler);
  v.Field("_value", _value);
  v.Field("_time", _time);
}

void DynamicMovingType::Init(platform::Rigidbody* handler, DynamicObstacle* executor) {
  if (_isInit) return;
  _handler = platform::Ref<platform::Rigidbody>(handler);
  _target = executor;
  // The fields above must be set first: the overrides read Handler() and Target().
  OnInit();
  _isInit = true;
}

float Moving::InverseLerp(platform::Vec3 a, platform::Vec3 b, platform::Vec3 value) {
  return LerpMovement::InverseLerp(a, b, value);
}

void Moving::OnInit() { _startPos = Handler()->position(); }

// _startPos cancels out: _min.x = -1 and _max.x = 3, other axes 0, put the start a quarter of the
// way along, so 0.25.
float Moving::GetValue() const { return InverseLerp(_startPos + _min, _startPos + _max, _startPos); }

void Moving::Update(float t) {
  // With practically equal ends the body is left where it is, not sent to the shared end.
  if (glm::distance(_min, _max) < 0.00001f) return;
  Handler()->MovePosition(platform::Lerp(_startPos + _min, _startPos + _max, std::clamp(t, 0.f, 1.f)));
}

void Moving::Fields(platform::FieldVisitor& v) {
  v.Field("_min", _min);
  v.Field("_max", _max);
  v.Field("_startPos", _startPos);
}

void AxisRotation::OnInit() {
  if (!Target()->StartMoveFromThisPosition) return;
  _startRotation = Handler()->rotation();
  _hasStartRotation = true;
}

void AxisRotation::Update(float t) {
  const platform::Quat r = platform::QuatFromEuler(t * 360.f * _axis);
  // Without a captured start the rotation is absolute, set by the axis and value alone.
  Handler()->MoveRotation(_hasStartRotation ? _startRotation * r : r);
}

}  // namespace tweening
