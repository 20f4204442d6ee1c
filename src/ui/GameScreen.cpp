/*
 * Answers the bus requests for the start, lose and win popups by opening them through BaseScreen.
 * Awake publishes the screen as the live instance and ties its subscriptions to disp, and
 * OnDestroy ends them. Opening is delayed by a frame, so whatever a popup needs is handed over in
 * a callback.
 */
#include "ui/GameScreen.h"

#include <any>

#include "audio/SoundPlayer.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/UIEventSystem.h"
#include "foundation/prefs/TutorialState.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/text/Numbers.h"

namespace ui {

platform::Ref<GameScreen> GameScreen::_instance;

namespace {

// Stands for the touch panel in the UI event keys.
struct TouchPanelKey {
  static constexpr std::string_view kTypeName = GameScreen::kTouchPanelTypeName;
};

// Writes a position with two decimals, as in "(1.50, 2.00)"; a value of another type gives an
// empty text, since the pointer form of any_cast returns null instead of throwing.
std::string DescribePointer(const std::any& value) {
  if (const auto* p = std::any_cast<platform::Vec2>(&value))
    return "(" + platform::FormatFixed(p->x, 2) + ", " + platform::FormatFixed(p->y, 2) + ")";
  return "";
}

}  // namespace

bool GameScreen::TutorialCompleted() { return foundation::TutorialState::Completed(); }

void GameScreen::Awake() {
  _instance = platform::Ref<GameScreen>(this);
  using foundation::EventManager;
  using foundation::PopupsEnum;
  foundation::AddTo(EventManager::Add(PopupsEnum::OpenStartGame, foundation::NoArgAction([this] { OpenStartGame(); })),
                    disp);
  foundation::AddTo(EventManager::Add(PopupsEnum::OpenLosePopup, foundation::NoArgAction([this] { OpenLosePopup(); })),
                    disp);
  foundation::AddTo(EventManager::Add<meta::CurrencyReward>(PopupsEnum::OpenWinPopup,
                                                            foundation::TypedAction<meta::CurrencyReward>(
                                                                [this](meta::CurrencyReward r) { OpenWinPopup(r); })),
                    disp);
  foundation::AddTo(
      foundation::UIEventSystem::AddEvent<TouchPanelKey>(
          "TouchDown", [](const std::any& v) { platform::Log::Error("TouchDown_" + DescribePointer(v)); }),
      disp);
  foundation::AddTo(foundation::UIEventSystem::AddEvent<TouchPanelKey>(
                        "TouchUp", [](const std::any& v) { platform::Log::Error("TouchUp_" + DescribePointer(v)); }),
                    disp);
}

void GameScreen::OnDestroy() {
  disp.Dispose();
  // A newer screen may have registered itself already, and its reference must survive the end of
  // this one.
  if (_instance.Get() == this) _instance.Reset();
}

void GameScreen::Settings() {
  audio::SoundPlayer::PlaySoundFx("Click");
  OpenPopup<Popup>("SettingsPopup", false);
}

void GameScreen::OpenStartGame() {
  // Passed as the close callback, so the game starts when the popup goes away. It also runs if the
  // popup's name is unknown, which keeps a missing template from blocking the start.
  auto startGame = [] { foundation::EventManager::Invoke(foundation::GameStatesEM::StartGame); };
  OpenPopup<Popup>(TutorialCompleted() ? "StartGamePopup" : "TutorialPopup", {}, startGame);
}

void GameScreen::OpenLosePopup() { OpenPopup<Popup>("LosePopup", true); }

void GameScreen::OpenWinPopup(meta::CurrencyReward reward) {
  // The reward is copied into the callback, which runs after this method has returned. A popup
  // that does not implement IRewardPopup still opens, but without the reward.
  OpenPopup<Popup>("WinPopup", true, [reward](Popup* popup) {
    if (auto* receiver = dynamic_cast<IRewardPopup*>(popup)) receiver->Initialize(reward);
  });
}

}  // namespace ui
