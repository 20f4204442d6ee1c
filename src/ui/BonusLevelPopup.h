#pragma once
#include <functional>

#include "ui/Popup.h"

namespace ui {

// Offers a bonus level (through an advert, which only writes its log line) or goes on with the
// action given at opening. Only the first press of either control has an effect.
class BonusLevelPopup : public Popup {
  PT_REFLECT(ui, BonusLevelPopup)

 public:
  void Initialize(std::function<void()> endAction) { _endClickAction = std::move(endAction); }
  void SetSpecialLevel();
  void NoThanks();

 protected:
  void OnAwake() override {}
  void OnStart() override {}

 private:
  std::function<void()> _endClickAction;
};

}  // namespace ui
