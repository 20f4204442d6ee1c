/*
 * Both controls do nothing once the popup is closed, and NoThanks runs the stored action before it
 * closes.
 */
#include "ui/BonusLevelPopup.h"

#include "platform/log/Log.h"

namespace ui {

void BonusLevelPopup::SetSpecialLevel() {
  if (isClosed()) return;
  platform::Log::Info("This ADS Invoke");
  Close();
}

void BonusLevelPopup::NoThanks() {
  if (isClosed()) return;
  if (_endClickAction) _endClickAction();
  Close();
}

}  // namespace ui
