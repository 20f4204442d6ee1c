#include "ui/TownCompletePopup.h"

#include "platform/data/TypeRegistry.h"
#include "platform/routines/Waits.h"

namespace ui {

void TownCompletePopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.FieldNotNegative("_autoCloseTime", _autoCloseTime);
}

void TownCompletePopup::OnStart() {
  if (_autoCloseTime > 0.f) _autoClose = StartRoutine(AutoClose());
}

// The routine belongs to the popup: it ends with the popup's object.
platform::Routine TownCompletePopup::AutoClose() {
  co_await platform::WaitRealtime{_autoCloseTime};
  _autoClose = {};
  Close();
}

}  // namespace ui
