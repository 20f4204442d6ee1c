#pragma once
#include <gtest/gtest.h>

#include <string>

#include "audio/SoundPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"
#include "support/TestTypes.h"
#include "ui/GameScreen.h"
#include "ui/GenericPopup.h"
#include "ui/WindowController.h"

namespace ui_test {

// Stands in for the win popup of the test content: keeps the reward the screen hands it.
class RewardTestPopup : public ui::GenericPopup, public ui::IRewardPopup {
  PT_REFLECT(ui_test, RewardTestPopup)

 public:
  void Initialize(meta::CurrencyReward reward) override { received = reward; }
  meta::CurrencyReward received{nullptr, -1};
};

// A canvas with a popup container and the game screen on it (test content: PopupsConfig lists
// AutoWinPopup and AutoLosePopup (win and lose popups that go on by themselves),
// GenericPopup (fading root), InstantPopup (root without effects), ShownPopup (root saved shown)
// and StartGamePopup).
class ScreenTest : public testing_support::SceneTest {
 protected:
  ScreenTest() {
    testing_support::RegisterTestType<RewardTestPopup>();
    ResetStatics();
    platform::GameObject* canvas = platform::UI::CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    container = platform::UI::CreateObject("Popups", canvas->transform());
    platform::GameObject* go = engine().CreateGameObject("Screen", canvas->transform());
    screen = go->AddComponent<ui::GameScreen>();
    screen->popupsParentToScale = platform::Ref<platform::Transform>(container->transform());
  }
  ~ScreenTest() override { ResetStatics(); }

  static void ResetStatics() {
    ui::GameScreen::ResetStatics();
    ui::WindowController::ResetStatics();
    audio::SoundPlayer::ResetStatics();
  }

  // Opens by the short form and returns a slot the opened popup is written to.
  ui::GenericPopup** Open(const std::string& name, bool skipBlackButton = false) {
    auto* slot = new ui::GenericPopup*(nullptr);
    _slots.emplace_back(slot);
    screen->OpenPopup<ui::GenericPopup>(name, skipBlackButton, [slot](ui::GenericPopup* p) { *slot = p; });
    return slot;
  }

  platform::Image* Panel(std::size_t i) const { return screen->CurrentPanels().at(i).Get(); }
  std::size_t OpenCount() const { return screen->CurrentPopupsP.size(); }

  platform::GameObject* container = nullptr;
  ui::GameScreen* screen = nullptr;

 private:
  std::vector<std::unique_ptr<ui::GenericPopup*>> _slots;
};

}  // namespace ui_test
