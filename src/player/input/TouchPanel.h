#pragma once
#include "platform/data/FieldCodecs.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/UIEvents.h"
#include "ui/BaseUI.h"

namespace player {

// Tracks whether the screen is pressed: a primary-button press on the panel sets isDown, the
// release of the primary pointer anywhere clears it. Its UI keys go by the name
// "input.TouchPanel". (BaseUI holds its element by value, so the panel's element is a pointer.)
class TouchPanel : public ui::BaseUI<TouchPanel*>, public platform::IPointerDownHandler {
  PT_REFLECT(input, TouchPanel)

 public:
  bool isDown = false;

  void OnPointerDown(platform::PointerEventData& eventData) override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void Initialize() override {}
};

}  // namespace player
