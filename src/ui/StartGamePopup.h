#pragma once
#include "platform/scene/Ref.h"
#include "ui/Popup.h"

namespace ui {

// The popup that waits for the player before a game starts; closing it starts the game. Its
// buttons lead to the settings, quests, daily reward and skins windows.
class StartGamePopup : public Popup {
  PT_REFLECT(ui, StartGamePopup)

 public:
  // The live start popup (set when it is created), or null.
  static StartGamePopup* Instance() { return _instance.Get(); }

  void OpenSettings();
  void OpenQuestsPopup();
  void OpenStickyFactorPopup();
  void OpenSkinPopup();

  static void ResetStatics() { _instance.Reset(); }

 protected:
  void OnAwake() override { _instance = platform::Ref<StartGamePopup>(this); }
  void OnStart() override {}

 private:
  static platform::Ref<StartGamePopup> _instance;
};

}  // namespace ui
