#pragma once
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventDisposal.h"
#include "foundation/session/GameStateHandler.h"
#include "meta/InGameEarnedCurrency.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "utilities/ExtendedMono.h"

namespace ui {

// The session controller of the game scene: prepares a game, starts it through the start
// popup, ends it on a win or a fail and asks for the matching popup after a configured delay.
// Driven by the bus keys MainEnumEvent.NextLevel / Restart / Win / Fail / Pause.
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
  void SetPause();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("States", States);
    v.Field("_earned", _earned);
  }

  static void ResetStatics() { _instance.Reset(); }

 private:
  bool IsStarted() const { return States && States->IsStarted; }

  platform::Ref<meta::InGameEarnedCurrency> _earned;
  foundation::EventDisposal _dispose;
  static platform::Ref<GameLogic> _instance;
};

}  // namespace ui
