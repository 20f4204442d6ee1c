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

void GameLogic::Start() { EventManager::Invoke(MainEnumEvent::Restart); }

void GameLogic::OnDestroy() { _dispose.Dispose(); }

void GameLogic::Restart() {
  PrepareGame();
  StartGame();
}

void GameLogic::PrepareGame() {
  // A game being prepared is neither running nor paused, whatever the last one ended with.
  if (States) States->ResetState();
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
  if (!IsStarted()) return;
  PlayerStats::AddWin();
  // Taken before EndGame, which sets the earned count back to 0.
  meta::CurrencyReward reward = _earned ? _earned->GenerateReward() : meta::CurrencyReward{};
  EventManager::Invoke(GameStatesEM::EndGame);
  EventManager::Invoke(GameStatesEM::OnWin);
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
  States->SetPause(!States->IsPaused);
  if (States->IsPaused)
    if (GameScreen* screen = GameScreen::Instance()) screen->OpenPopup<Popup>("PausePopup", false);
}

}  // namespace ui
