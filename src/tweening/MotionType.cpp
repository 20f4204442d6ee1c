/*
 * Motions that turn a tween's value into a placement written through a handle. Init stores the
 * handle and executor, prepares the ease with the executor's speed and lets OnInit capture the
 * start that later updates build on. The straight line and the rotation follow the value they are
 * given; the eased movement ignores it and keeps its own progress.
 */
#include "tweening/MotionType.h"

#include <algorithm>
#include <stdexcept>

#include "platform/time/Time.h"

namespace tweening {

void MotionType::Init(MotionHandle* handle, IMovable* executor) {
  if (_isInit) return;
  // Needed even by motions that never apply an ease, because Prepare is called on it below.
  // Throwing before anything is stored leaves a later Init free to succeed.
  if (!_ease) throw std::runtime_error("Motion type " + std::string(TypeName()) + " has no Ease");
  _handle = platform::Ref<MotionHandle>(handle);
  _executor = executor;
  _ease->Prepare(executor->GetSpeed());
  OnInit();
  _isInit = true;
}

std::string MotionType::Problem() const { return _ease ? std::string() : "its motion type has no Ease"; }

// Projects value on the line from a to b, without clamping: a = (0, 0, 0), b = (4, 0, 0) and value
// (6, 1, 0) give 24 / 16 = 1.5.
float LerpMovement::InverseLerp(platform::Vec3 a, platform::Vec3 b, platform::Vec3 value) {
  const platform::Vec3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // Two equal ends have no line to project on: the start of it, not 0 / 0.
  return length2 > 0.f ? glm::dot(ab, value - a) / length2 : 0.f;
}

void LerpMovement::OnInit() {
  _startPos = Handle()->Position();
  _from = _startPos + _min;
  _to = _startPos + _max;
  // The range must be set before this point, since Update uses only the ends and the flag worked
  // out here.
  _moves = glm::distance(_min, _max) >= 0.00001f;
}

float LerpMovement::GetValue() const { return InverseLerp(_startPos + _min, _startPos + _max, _startPos); }

void LerpMovement::Update(float t) {
  if (!_moves) return;
  // t is not clamped here; the tween's SetValue has already done it.
  Handle()->SetPosition(platform::Lerp(_from, _to, t));
}

void LerpMovement::Fields(platform::FieldVisitor& v) {
  MotionType::Fields(v);
  v.Field("_min", _min);
  v.Field("_max", _max);
  v.Field("_startPos", _startPos);
}

void SimpleRotation::OnInit() {
  if (!Executor()->GetStartMoveFromThisPosition()) return;
  _startRotation = Handle()->Rotation();
  _hasStartRotation = true;
}

void SimpleRotation::Update(float t) {
  const platform::Quat r = platform::QuatFromEuler(t * 360.f * _axis);
  Handle()->SetRotation(_hasStartRotation ? _startRotation * r : r);
}

void SimpleRotation::Fields(platform::FieldVisitor& v) {
  MotionType::Fields(v);
  v.Field("_axis", _axis);
}

void TargetMovement::OnInit() {
  _initialPosition = Handle()->Position();
  Progress = 0.f;
}

void TargetMovement::Update(float) {
  // The cap stops overshoot: 0.9 plus a step of 0.2 becomes 1, and later updates stay there.
  Progress = std::min(Progress + platform::Time::deltaTime() * StepScale, 1.f);
  const TweenEase& e = *Ease();
  Handle()->SetPosition({e.Apply(_initialPosition.x, _targetPosition.x, Progress),
                         e.Apply(_initialPosition.y, _targetPosition.y, Progress),
                         e.Apply(_initialPosition.z, _targetPosition.z, Progress)});
}

void TargetMovement::Fields(platform::FieldVisitor& v) {
  MotionType::Fields(v);
  v.Field("_initialPosition", _initialPosition);
  v.Field("_targetPosition", _targetPosition);
}

}  // namespace tweening
