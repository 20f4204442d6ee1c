#pragma once
#include <functional>
#include <string_view>

#include "foundation/events/EventDisposal.h"
#include "meta/CurrencyReward.h"
#include "ui/BaseScreen.h"

namespace ui {

// What the win popup offers the screen: it receives the reward when it opens.
class IRewardPopup {
 public:
  virtual ~IRewardPopup() = default;
  virtual void Initialize(meta::CurrencyReward reward) = 0;
};

// The screen of the game scene. It opens the session's popups when the bus asks for them
// (PopupsEnum.OpenStartGame / OpenLosePopup) and offers the settings popup to a HUD button.
class GameScreen : public BaseScreen {
  PT_REFLECT(ui, GameScreen)

 public:
  // The qualified name of the touch panel class whose UI keys "TouchDown"/"TouchUp" the screen
  // logs (nothing in the game raises them).
  static constexpr std::string_view kTouchPanelTypeName = "input.TouchPanel";

  // The live screen (set when it is created, cleared when it goes), or null.
  static GameScreen* Instance() { return _instance.Get(); }

  foundation::EventDisposal disp;

  // Click sound, then "SettingsPopup".
  void Settings();
  // "StartGamePopup" once the tutorial is completed, else "TutorialPopup"; closing it raises
  // GameStatesEM.StartGame.
  void OpenStartGame();
  void OpenLosePopup();
  // Opens "WinPopup" (short form, no closing by the dark panel) and hands it the reward.
  void OpenWinPopup(meta::CurrencyReward reward);

  // Whether the tutorial has been completed, as the tutorial's stored state says.
  static bool TutorialCompleted();

  void Awake() override;
  void OnDestroy() override;

  static void ResetStatics() { _instance.Reset(); }

 private:
  static platform::Ref<GameScreen> _instance;
};

}  // namespace ui
