#pragma once
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventDisposal.h"
#include "foundation/session/GameStateHandler.h"
#include "meta/InGameEarnedCurrency.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "ui/Popup.h"
#include "utilities/ExtendedMono.h"

namespace ui {

// The session controller of the game scene: prepares a game, starts it through the start
// popup, ends it on a win or a fail and asks for the matching popup after a configured delay.
// Driven by the bus keys MainEnumEvent.NextLevel / Restart / Win / Fail / Pause.
//
// A running game pauses on MainEnumEvent.Pause (the HUD's pause button, Escape and the back key,
// the pause popup's resume) and when the application goes out of sight: game time stops, the
// joystick steers nothing and the pause popup opens, once. The next Pause, closing the popup or
// preparing a new game lifts it and closes the popup.
class GameLogic : public utilities::ExtendedMono {
  PT_REFLECT(ui, GameLogic)

 public:
  platform::Ref<foundation::GameStateHandler> States;

  static GameLogic* Instance() { return _instance.Get(); }
  static foundation::GameConfig* Config();

  void Restart();
  void PrepareGame();
  void StartGame();
  void LevelWin();
  void LevelFail();
  void NextLevel();
  // Pauses a running game, or lifts the pause.
  void SetPause();
  bool IsPaused() const { return States && States->IsPaused; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Going away pauses a running game; coming back leaves it paused behind its popup.
  void OnApplicationPause(bool paused) override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("States", States);
    v.Field("_earned", _earned);
  }

  static void ResetStatics() { _instance.Reset(); }

 private:
  bool IsStarted() const { return States && States->IsStarted; }
  void ApplyPause(bool paused);
  void OpenPausePopup();

  platform::Ref<meta::InGameEarnedCurrency> _earned;
  // The pause popup asked for with _pauseRequest (it opens a frame later), null until it opens.
  platform::Ref<Popup> _pausePopup;
  bool _pausePopupAsked = false;
  // Callbacks of older requests find another number here and leave the pause alone.
  int _pauseRequest = 0;
  bool _timeStopped = false;
  float _timeScaleBeforePause = 1.f;
  foundation::EventDisposal _dispose;
  static platform::Ref<GameLogic> _instance;
};

}  // namespace ui
