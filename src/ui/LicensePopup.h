#pragma once
#include <string>
#include <string_view>

#include "ui/Popup.h"

namespace ui {

// The terms popup of the loader: the player reads the terms (OpenURL), accepts them once
// ("LicenseAccept" = 1, the loader then goes on) or refuses, which quits the game.
class LicensePopup : public Popup {
  PT_REFLECT(ui, LicensePopup)

 public:
  static constexpr std::string_view kAcceptKey = "LicenseAccept";

  std::string URL;

  void OpenURL();
  // Only the first press of an accepting or refusing control has an effect.
  void Accept();
  void Exit();

  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnAwake() override {}
  void OnStart() override {}
};

}  // namespace ui
