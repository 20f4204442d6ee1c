#pragma once
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/Popup.h"

namespace ui {

// The popup that waits for the player before a game starts; closing it starts the game. Its
// buttons lead to the settings, quests, daily reward and skins windows; each button is shown only
// while PopupsConfig lists the popup it opens.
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

  void Fields(platform::FieldVisitor& v) override;
  bool ReopensKeptCopy() const override { return true; }

 protected:
  void OnAwake() override;
  void OnStart() override {}

 private:
  platform::Ref<platform::GameObject> _settingsButton;
  platform::Ref<platform::GameObject> _questsButton;
  platform::Ref<platform::GameObject> _dailyRewardButton;
  platform::Ref<platform::GameObject> _skinsButton;
  static platform::Ref<StartGamePopup> _instance;
};

}  // namespace ui
