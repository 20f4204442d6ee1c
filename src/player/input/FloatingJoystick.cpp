/*
 * Lets one finger own the joystick from press to lift. OnPointerDown records the pointer's id and
 * brings the base under the finger, and drags with that id are passed on to Joystick. A lift and a
 * disable both end in Release, which frees the id, zeroes the input and returns the base.
 */
#include "player/input/FloatingJoystick.h"

namespace player {

using platform::Vec2;

void FloatingJoystick::Start() {
  Joystick::Start();
  // Read after Joystick::Start, which sets the pivot that the anchored position refers to.
  if (background) _restPosition = background->anchoredPosition();
}

void FloatingJoystick::OnPointerDown(platform::PointerEventData& eventData) {
  if (_pointerId != kNoPointer) return;
  _pointerId = eventData.pointerId;
  Joystick::OnPointerDown(eventData);
  MoveBaseTo(eventData.position);
}

void FloatingJoystick::OnDrag(platform::PointerEventData& eventData) {
  if (eventData.pointerId == _pointerId) Joystick::OnDrag(eventData);
}

void FloatingJoystick::OnPointerUp(platform::PointerEventData& eventData) {
  if (eventData.pointerId == _pointerId) Release(eventData);
}

void FloatingJoystick::OnDisable() {
  if (_pointerId == kNoPointer) return;
  // Joystick::OnPointerUp does not read its event, so an empty one is enough here.
  platform::PointerEventData none;
  Release(none);
}

void FloatingJoystick::Release(platform::PointerEventData& eventData) {
  _pointerId = kNoPointer;
  Joystick::OnPointerUp(eventData);
  if (background) background->SetAnchoredPosition(_restPosition);
}

// The offset from the base's centre to the finger, in screen pixels, is turned into the
// parent's units (the canvas scale) and added to the anchored position.
void FloatingJoystick::MoveBaseTo(Vec2 screenPoint) {
  platform::RectTransform* base = background.Get();
  platform::Transform* parent = base ? base->parent() : nullptr;
  if (!base || !parent) return;
  const Vec2 offset = screenPoint - base->ScreenRect().center();
  const platform::Vec3 local = parent->InverseTransformVector(platform::Vec3(offset, 0.f));
  base->SetAnchoredPosition(base->anchoredPosition() + Vec2(local));
}

}  // namespace player
