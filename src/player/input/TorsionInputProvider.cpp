/*
 * Samples the joystick into Value from the press onwards, including the press frame itself, and
 * clears the input on release.
 */
#include "player/input/TorsionInputProvider.h"

#include "platform/input/Input.h"

namespace player {

void TorsionInputProvider::Fields(platform::FieldVisitor& v) {
  BaseFields(v);
  v.Field("_joystick", _joystick);
  v.Field("_directions", _directions);
}

void TorsionInputProvider::UpdateValue() {
  // With no joystick the direction is zero, so Value becomes zero instead of keeping its last
  // reading.
  const platform::Vec2 direction = _joystick ? _joystick->Direction() : platform::Vec2(0.f);
  // A zero in _directions shuts off that axis and a negative one reverses it.
  Value = direction * _directions * Sensetivity();
}

void TorsionInputProvider::Update() {
  if (!IsActive()) return;
  if (platform::Input::GetMouseButtonDown(0))
    OnPonterDown();
  else if (platform::Input::GetMouseButtonUp(0))
    ClearInput();
  if (IsPointerDown) UpdateValue();
}

}  // namespace player
