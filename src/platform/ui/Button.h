#pragma once
#include "platform/scene/CallbackList.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A pressable widget: onClick runs when a press and its release both land on the button while it
// is interactable (a release elsewhere, or a drag taken by a scroll view, is no click).
class Button : public Selectable, public IPointerClickHandler {
  PT_REFLECT(platform, Button)

 public:
  CallbackList<> onClick;

  // Runs onClick as a click would (when active and interactable).
  void Press();

  void Fields(FieldVisitor& v) override;
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace platform
