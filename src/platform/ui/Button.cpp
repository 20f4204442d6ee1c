/*
 * Runs onClick for left-button clicks, through the same active and interactable check that direct
 * calls to Press meet.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v.Field("onClick", onClick);
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != InputButton::Left) return;
  Press();
}

}  // namespace platform
