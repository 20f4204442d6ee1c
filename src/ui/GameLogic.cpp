/*
 * Turns bus events into the steps of a session: Restart prepares and starts a game, while a win or
 * a fail ends the running one and asks for its popup after a delay. Pausing goes through
 * ApplyPause, which keeps the state, the time scale and the popup in step. Because the popup opens
 * a frame later, its callbacks carry a request number and act on the pause only while that number
 * is still current.
 */
#include "ui/GameLogic.h"

#include "audio/SoundPlayer.h"
#include "foundation/config/ConfigHandler.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/levels/LevelManager.h"
#include "foundation/prefs/GlobalParameters.h"
#include "foundation/prefs/PlayerStats.h"
#include "platform/data/TypeRegistry.h"
#include "platform/haptics/Haptics.h"
#include "platform/time/Time.h"
#include "ui/GameScreen.h"
#include "ui/Popup.h"

namespace ui {

using foundation::AddTo;
using foundation::ConfigHandler;
using foundation::EventManager;
using foundation::GameStatesEM;
using foundation::GlobalParameters;
using foundation::LevelDataBase;
using foundation::LevelManager;
using foundation::MainEnumEvent;
using foundation::NoArgAction;
using foundation::PlayerStats;
using foundation::PopupsEnum;

platform::Ref<GameLogic> GameLogic::_instance;

foundation::GameConfig* GameLogic::Config() { return ConfigHandler::Game(); }

void GameLogic::Awake() {
  _instance = platform::Ref<GameLogic>(this);
  platform::Haptics::Init();
  AddTo(EventManager::Add(MainEnumEvent::NextLevel, NoArgAction(this, &GameLogic::NextLevel)), _dispose);
  AddTo(EventManager::Add(MainEnumEvent::Restart, NoArgAction(this, &GameLogic::Restart)), _dispose);
  AddTo(EventManager::Add(MainEnumEvent::Win, NoArgAction(this, &GameLogic::LevelWin)), _dispose);
  AddTo(EventManager::Add(MainEnumEvent::Fail, NoArgAction(this, &GameLogic::LevelFail)), _dispose);
  AddTo(EventManager::Add(MainEnumEvent::Pause, NoArgAction(this, &GameLogic::SetPause)), _dispose);
}

// Goes over the bus, so other subscribers hear the first restart as well; it relies on the
// subscription made in Awake.
void GameLogic::Start() { EventManager::Invoke(MainEnumEvent::Restart); }

void GameLogic::OnDestroy() {
  _dispose.Dispose();
  // The next scene runs on game time again.
  if (_timeStopped) platform::Time::SetTimeScale(_timeScaleBeforePause);
  _timeStopped = false;
}

void GameLogic::OnApplicationPause(bool paused) {
  // SetPause would toggle, so this calls ApplyPause directly and a game that is already paused
  // stays paused.
  if (paused && !IsPaused() && IsStarted()) ApplyPause(true);
}

void GameLogic::Restart() {
  PrepareGame();
  StartGame();
}

void GameLogic::PrepareGame() {
  // A game being prepared is neither running nor paused, whatever the last one ended with.
  if (IsPaused()) ApplyPause(false);
  // Comes after the pause is lifted, since ApplyPause is reached only while IsPaused still holds
  // and it is what gives the time scale back.
  if (States) States->ResetState();
  // Read before LevelManager::Restart, so both prepare events carry the level data that was
  // current before it.
  LevelDataBase* previous = LevelManager::CurrentLevelData();
  EventManager::Invoke(MainEnumEvent::Clear);
  EventManager::Invoke<LevelDataBase*>(MainEnumEvent::PrepareLevel, previous);
  EventManager::Invoke<LevelDataBase*>(MainEnumEvent::PreparePlayer, previous);
  EventManager::Invoke(MainEnumEvent::PrepareGame);
  LevelManager::Restart();
}

void GameLogic::StartGame() {
  PlayerStats::AddPlay();
  GlobalParameters::AddAttempt();
  EventManager::Invoke(PopupsEnum::OpenStartGame);
}

void GameLogic::LevelWin() {
  // A win reported while no game is running is ignored, so it adds no win and opens no popup.
  if (!IsStarted()) return;
  PlayerStats::AddWin();
  // Taken before EndGame, which sets the earned count back to 0.
  meta::CurrencyReward reward = _earned ? _earned->GenerateReward() : meta::CurrencyReward{};
  EventManager::Invoke(GameStatesEM::EndGame);
  EventManager::Invoke(GameStatesEM::OnWin);
  // The reward travels in the lambda by value, because the popup is asked for only after the
  // delay.
  InvokeAtTime(Config()->Delays.AfterWin, [reward] {
    audio::SoundPlayer::PlaySoundFx("Win");
    EventManager::Invoke<meta::CurrencyReward>(PopupsEnum::OpenWinPopup, reward);
  });
}

void GameLogic::LevelFail() {
  if (!IsStarted()) return;
  EventManager::Invoke(GameStatesEM::EndGame);
  EventManager::Invoke(GameStatesEM::OnFail);
  InvokeAtTime(Config()->Delays.AfterLose, [] {
    audio::SoundPlayer::PlaySoundFx("Lose");
    EventManager::Invoke(PopupsEnum::OpenLosePopup);
  });
}

void GameLogic::NextLevel() {
  LevelManager::UnlockNextLevel();
  EventManager::Invoke(MainEnumEvent::Restart);
}

void GameLogic::SetPause() {
  if (!States) return;
  // Before a game starts (the start popup is up) there is nothing to pause.
  if (!IsPaused() && !IsStarted()) return;
  ApplyPause(!IsPaused());
}

void GameLogic::ApplyPause(bool paused) {
  States->SetPause(paused);
  if (paused) {
    // The scale is saved only on the first stop. Saving again while stopped would store 0 in place
    // of, say, 1, and resuming would leave the game frozen.
    if (!_timeStopped) _timeScaleBeforePause = platform::Time::timeScale();
    _timeStopped = true;
    platform::Time::SetTimeScale(0.f);
    OpenPausePopup();
    return;
  }
  if (_timeStopped) platform::Time::SetTimeScale(_timeScaleBeforePause);
  _timeStopped = false;
  // Makes the callbacks of the current popup stale before it is closed below. If it was opened as
  // request 1, the number is now 2, so its close callback finds a mismatch and does not lift the
  // pause a second time.
  ++_pauseRequest;
  _pausePopupAsked = false;
  // The field is emptied before Close, so code that runs during the closing finds no pause popup
  // left to close.
  platform::Ref<Popup> popup = _pausePopup;
  _pausePopup.Reset();
  if (popup) popup->Close();
}

void GameLogic::OpenPausePopup() {
  GameScreen* screen = GameScreen::Instance();
  if (_pausePopupAsked || !screen) return;
  _pausePopupAsked = true;
  const int request = ++_pauseRequest;
  platform::Ref<GameLogic> self(this);
  // Gives the controller only if it still exists and no later pause or resume has changed the
  // number; both callbacks start with this test.
  auto current = [self, request]() -> GameLogic* {
    GameLogic* logic = self.Get();
    return logic && logic->_pauseRequest == request ? logic : nullptr;
  };
  auto opened = [current](Popup* popup) {
    if (GameLogic* logic = current()) {
      logic->_pausePopup = platform::Ref<Popup>(popup);
      return;
    }
    // The pause was lifted before the popup could open.
    popup->FastClose();
  };
  // The screen also runs this at once when it does not know the popup's name, so a missing
  // template lifts the pause rather than leaving time stopped with nothing to resume it.
  auto closed = [current] {
    GameLogic* logic = current();
    if (!logic) return;
    // Closed without resuming (a tap on the dark panel): the game goes on all the same.
    logic->_pausePopupAsked = false;
    // Cleared first, so that ApplyPause does not try to close a popup that is already closing.
    logic->_pausePopup.Reset();
    if (logic->IsPaused()) logic->ApplyPause(false);
  };
  screen->OpenPopup<Popup>("PausePopup", std::move(opened), std::move(closed));
}

}  // namespace ui
