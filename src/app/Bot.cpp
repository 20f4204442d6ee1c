#include "app/Bot.h"

#include <cstdio>

#include "platform/input/InputSystem.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/GameScreen.h"
#include "ui/LicensePopup.h"
#include "ui/PausePopup.h"
#include "ui/StartGamePopup.h"

namespace app {

namespace {

// The finger the bot uses; a real finger would be 1 and up, the mouse 0.
constexpr int kFinger = 1;

// The first active, interactable button under `popup` whose click calls `method`.
platform::Button* FindButton(ui::Popup& popup, const std::string& method) {
  for (platform::Button* button : popup.gameObject()->GetComponentsInChildren<platform::Button>()) {
    if (!button->IsInteractable()) continue;
    for (const auto& call : button->onClick.persistentCalls())
      if (call.method == method) return button;
  }
  return nullptr;
}

}  // namespace

Bot::Bot(platform::Engine& engine) : _input(platform::InputSystem::Of(engine)) {
  _feederToken = _input.AddFeeder([this] { Feed(); });
}

Bot::~Bot() {
  _input.RemoveFeeder(_feederToken);
  std::printf("%s\n", Summary().c_str());
}

Bot& Bot::Start(platform::Engine& engine) {
  Bot& bot = engine.Service<Bot>();
  std::printf("bot: playing\n");
  return bot;
}

std::string Bot::Summary() const {
  return "bot: summary: taps " + std::to_string(_taps) + ", terms " + (_termsAccepted ? "accepted" : "not asked") +
         ", games started " + std::to_string(_gamesStarted);
}

Bot::Target Bot::TargetFor(const ui::Popup& popup) {
  if (dynamic_cast<const ui::LicensePopup*>(&popup)) return {"Accept", "accepted the terms"};
  if (dynamic_cast<const ui::StartGamePopup*>(&popup) || dynamic_cast<const ui::TutorialPopup*>(&popup))
    return {"Close", "started the game"};
  if (dynamic_cast<const ui::PausePopup*>(&popup)) return {"Resume", "resumed the game"};
  return {"Close", "closed a popup"};
}

void Bot::Feed() {
  if (!_gesture.empty()) {
    _input.Push(_gesture.front());
    _gesture.erase(_gesture.begin());
    if (_gesture.empty() && !_gestureDone.empty()) {
      std::printf("bot: %s\n", _gestureDone.c_str());
      if (_gestureDone == "accepted the terms") _termsAccepted = true;
      if (_gestureDone == "started the game") ++_gamesStarted;
      _gestureDone.clear();
    }
    return;
  }
  ui::GameScreen* screen = ui::GameScreen::Instance();
  ui::Popup* popup = screen ? screen->TopPopup() : nullptr;
  if (popup && !popup->isClosed()) PlanPopup(*popup);
}

void Bot::PlanPopup(ui::Popup& popup) {
  const float now = platform::Time::unscaledTime();
  if (_seenPopup.Get() != &popup) {
    _seenPopup = platform::Ref<ui::Popup>(&popup);
    _seenAt = now;
    _tappedAt = -1.f;
  }
  if (now - _seenAt < kReadTime) return;
  if (_tappedAt >= 0.f && now - _tappedAt < kRetryTime) return;
  const Target target = TargetFor(popup);
  platform::Button* button = FindButton(popup, target.method);
  if (!button) return;
  auto* rect = dynamic_cast<platform::RectTransform*>(button->transform());
  if (!rect) return;
  _tappedAt = now;
  Tap(rect->ScreenRect().center(), target.what);
}

void Bot::Tap(platform::Vec2 screen, std::string done) {
  _gesture.push_back({platform::PointerPhase::Down, kFinger, screen});
  _gesture.push_back({platform::PointerPhase::Up, kFinger, screen});
  _gestureDone = std::move(done);
  ++_taps;
}

}  // namespace app
