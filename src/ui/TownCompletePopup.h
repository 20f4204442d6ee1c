#pragma once
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "ui/Popup.h"

namespace ui {

// Shown once when the whole town is complete: a title, a line of thanks and one "Continue" button
// bound in data to Close. A tap on the dark panel closes it too, and with `_autoCloseTime` above 0
// it closes by itself after that many seconds of real time (the game goes on behind it).
class TownCompletePopup : public Popup {
  PT_REFLECT(ui, TownCompletePopup)

 public:
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnAwake() override {}
  void OnStart() override;

 private:
  platform::Routine AutoClose();

  float _autoCloseTime = 8.f;
  platform::RoutineHandle _autoClose;
};

}  // namespace ui
