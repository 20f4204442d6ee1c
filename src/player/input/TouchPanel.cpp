/*
 * Sets its pressed flag from a UI event but polls for the release each frame, so Update must run
 * for the flag to clear.
 */
#include "player/input/TouchPanel.h"

#include "platform/input/Input.h"

namespace player {

void TouchPanel::Fields(platform::FieldVisitor& v) {
  BaseFields(v);
  v.Field("isDown", isDown);
}

void TouchPanel::OnPointerDown(platform::PointerEventData& eventData) {
  if (eventData.button == platform::InputButton::Left) isDown = true;
}

void TouchPanel::Update() {
  if (isDown && platform::Input::GetMouseButtonUp(0)) isDown = false;
}

}  // namespace player
