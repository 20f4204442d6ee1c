/*
 * Drives Value from presses, either by a short routine or by a per-frame hold step. A tap cancels
 * the running routine and starts a new one, which adds a step each frame and finally calls
 * ClearInput. The hold variant starts with that same routine, then cancels it once the press has
 * lasted long enough and adds its own step from Update.
 */
#include "player/input/TapInputProvider.h"

#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace player {

void TapInputProvider::Fields(platform::FieldVisitor& v) {
  BaseFields(v);
  v.Field("minumumTapDuration", minumumTapDuration);
  v.Field("_tapSensetivityMultiplier", _tapSensetivityMultiplier);
}

void TapInputProvider::Update() {
  if (!IsActive()) return;
  if (platform::Input::GetMouseButtonDown(0)) {
    OnPonterDown();
    UpdateValue();
  }
}

void TapInputProvider::StopIncrease() {
  if (!_increase.Empty()) StopRoutine(_increase);
  // Dropping the handle keeps a later call from stopping the same routine twice.
  _increase = platform::RoutineHandle();
}

void TapInputProvider::OnTap() {
  StopIncrease();
  _increase = StartRoutine(Increase());
}

// The routine belongs to this component, so `this` outlives it.
platform::Routine TapInputProvider::Increase() {
  float elapsed = 0.f;
  // Read once, so sensitivity or multiplier changes affect only the next tap.
  const float step = Sensetivity() * _tapSensetivityMultiplier;
  // The number of steps depends on the frame rate: a duration of 0.1 s with 0.03 s frames adds
  // four steps, as elapsed goes 0.03, 0.06, 0.09, 0.12.
  while (elapsed < minumumTapDuration) {
    Value += step;
    elapsed += platform::Time::deltaTime();
    co_await platform::NextFrame{};
  }
  ClearInput();
}

void HoldInputProvider::Fields(platform::FieldVisitor& v) {
  TapInputProvider::Fields(v);
  v.Field("_holdSensetivityMultiplier", _holdSensetivityMultiplier);
  v.Field("_isHeld", _isHeld);
  v.Field("_pressedTime", _pressedTime);
}

void HoldInputProvider::OnPonterDown() {
  _isHeld = false;
  IsPointerDown = true;
  _pressedTime = 0.f;
  OnTap();
}

void HoldInputProvider::OnTap() {
  // Must be false here, or the UpdateValue call at the end of Update would cancel the routine
  // about to start.
  _isHeld = false;
  TapInputProvider::OnTap();
}

void HoldInputProvider::UpdateValue() {
  if (!_isHeld) return;
  // Left running, the tap routine would add its own steps and its final ClearInput would end the
  // hold.
  StopIncrease();
  Value += Sensetivity() * _holdSensetivityMultiplier;
}

void HoldInputProvider::ClearInput() {
  TapInputProvider::ClearInput();
  _isHeld = false;
}

void HoldInputProvider::Update() {
  if (!IsActive()) return;
  if (platform::Input::GetMouseButtonDown(0)) OnPonterDown();
  if (platform::Input::GetMouseButton(0)) {
    _pressedTime += platform::Time::deltaTime();
    // Until the duration has passed, the tap routine alone changes Value.
    if (minumumTapDuration > _pressedTime) return;
    _isHeld = true;
  }
  if (platform::Input::GetMouseButtonUp(0)) {
    if (_isHeld)
      ClearInput();
    else
      OnTap();
  }
  UpdateValue();
}

}  // namespace player
