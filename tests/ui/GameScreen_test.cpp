/*
 * Exercises the game screen as the receiver of popup requests: events from the bus open popups on
 * it, closing the start popup raises StartGame, and a destroyed screen no longer answers. Requests
 * for popups absent from the test content are recognised by the error they log. Further tests go
 * through PopupsHandler and WindowController, which find their target by name, and then through
 * the game's own popup templates. Opening and closing spread over frames, so most checks come
 * after a call to Frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "foundation/config/ObjectConfig.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/events/UIEventSystem.h"
#include "platform/data/JsonUtility.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "ui/PopupsHandler.h"

using platform::Ref;
using ui::GenericPopup;

namespace {

class GameScreenTest : public ui_test::ScreenTest {
 protected:
  GameScreenTest() {
    _startGame = foundation::EventManager::Add(foundation::GameStatesEM::StartGame,
                                               foundation::NoArgAction([this] { ++startGameRaised; }));
  }
  int startGameRaised = 0;

 private:
  foundation::DisposeHandle _startGame;
};

TEST_F(GameScreenTest, InstanceIsTheLiveScreen) {
  EXPECT_EQ(ui::GameScreen::Instance(), screen);
  EXPECT_EQ(ui::PopupsHandler::GetScreen(), screen);
  engine().Destroy(screen->gameObject());
  Frames(1);
  EXPECT_EQ(ui::GameScreen::Instance(), nullptr);
}

TEST_F(GameScreenTest, StartGamePopupClosesIntoStartGame) {
  // With this value stored the request leads to StartGamePopup; without it the tutorial popup is
  // asked for, as the next test shows.
  platform::Prefs::SetInt("tutorial.State", 1);
  foundation::EventManager::Invoke(foundation::PopupsEnum::OpenStartGame);
  Frames(2);
  auto* popup = dynamic_cast<GenericPopup*>(screen->TopPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->gameObject()->name, "StartGamePopup");
  // An open start popup has not started anything yet; the event comes from closing it.
  EXPECT_EQ(startGameRaised, 0);
  popup->Close();
  Frames(1);
  EXPECT_EQ(startGameRaised, 1);
}

TEST_F(GameScreenTest, TutorialNotDoneAsksForTheTutorialPopup) {
  // The test content has no "TutorialPopup": the start still goes on through onClose.
  ExpectErrors();
  foundation::EventManager::Invoke(foundation::PopupsEnum::OpenStartGame);
  Frames(1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Popup not found TutorialPopup"));
  EXPECT_EQ(startGameRaised, 1);
}

TEST_F(GameScreenTest, LoseRequestReachesTheScreenOnlyWhileItLives) {
  ExpectErrors();
  foundation::EventManager::Invoke(foundation::PopupsEnum::OpenLosePopup);
  Frames(1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Popup not found LosePopup"));
  // After the screen is gone the bus no longer reaches it.
  engine().Destroy(screen->gameObject());
  Frames(1);
  // Removes the error logged by the first request, which would otherwise satisfy the search below.
  log.Clear();
  foundation::EventManager::Invoke(foundation::PopupsEnum::OpenLosePopup);
  Frames(2);
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "Popup not found"));
}

// InvokeEvent takes the sender as a template argument, and this type offers just a name, the one
// GameScreen declares for its touch panel.
struct TouchPanelKey {
  static constexpr std::string_view kTypeName = ui::GameScreen::kTouchPanelTypeName;
};

TEST_F(GameScreenTest, TouchKeysOfTheTouchPanelAreLoggedAsErrors) {
  ExpectErrors();
  foundation::UIEventSystem::InvokeEvent<TouchPanelKey>("TouchDown", std::any(platform::Vec2(540.f, 300.f)));
  // The message joins the key and the position with an underscore, and the coordinates are printed
  // with two decimals.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "TouchDown_(540.00, 300.00)"));
}

TEST_F(GameScreenTest, HandlerOpensOnTheScreenFound) {
  GenericPopup* opened = nullptr;
  int closes = 0;
  ui::PopupsHandler::OpenPopup<GenericPopup>(
      "InstantPopup", [&](GenericPopup* p) { opened = p; }, true, [&] { ++closes; });
  Frames(1);
  ASSERT_NE(opened, nullptr);
  // The popup was opened with true as its third argument, yet the panel behind this one carries no
  // button that could be tapped.
  EXPECT_EQ(screen->CurrentPanels().at(0)->gameObject()->GetComponent<platform::Button>(), nullptr);
  EXPECT_EQ(ui::PopupsHandler::GetPopup<GenericPopup>(ui::PopupsConfig::Get(), "InstantPopup")->gameObject()->name,
            "InstantPopup");
  // Template names are compared with case, so the lower-case spelling finds nothing.
  EXPECT_EQ(ui::PopupsHandler::GetPopup<GenericPopup>(ui::PopupsConfig::Get(), "instantpopup"), nullptr);
  opened->FastClose();
  // No frame runs in between: FastClose calls the close action before it returns.
  EXPECT_EQ(closes, 1);
}

// ---- windows ----

class Window : public ui::WindowObject {
  PT_REFLECT(ui_test, Window)
};

TEST_F(GameScreenTest, WindowControllerOpensByNameAndDeactivateRunsTheCloseAction) {
  platform::GameObject* host = engine().CreateGameObject("Windows");
  auto* controller = host->AddComponent<ui::WindowController>();
  platform::GameObject* winGo = engine().CreateGameObject("Fail", host->transform());
  auto* window = winGo->AddComponent<Window>();
  platform::GameObject* body = engine().CreateGameObject("Body", winGo->transform());
  // Starts hidden, so that finding it active later proves that OpenWindow showed it.
  body->SetActive(false);
  window->body = Ref<platform::GameObject>(body);
  controller->windows.emplace_back(window);
  EXPECT_EQ(ui::WindowController::Instance(), controller);

  Window* seen = nullptr;
  int closed = 0;
  // An unknown name opens nothing and the callback is not run, which is why the pointer stays
  // null.
  controller->OpenWindow<Window>("Missing", [&](Window* w) { seen = w; }, {});
  EXPECT_EQ(seen, nullptr);
  controller->OpenWindow<Window>(
      "Fail", [&](Window* w) { seen = w; }, [&] { ++closed; });
  EXPECT_EQ(seen, window);
  EXPECT_TRUE(body->activeSelf());
  window->Deactivate();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(body->activeSelf());
}

}  // namespace

namespace {

// The game's own popup templates load, carry a popup and open and close cleanly.
TEST_F(GameScreenTest, GameContentPopupsOpenAndClose) {
  platform::Resources::SetContentRoot(PT_CONTENT_DIR);
  // Comes after the change of content root, so that the popup configuration is read again from the
  // game's content and not kept from the test content.
  foundation::ObjectConfig::ResetStatics();
  ui::PopupsConfig* config = ui::PopupsConfig::Get();
  ASSERT_FALSE(config->popups.empty());
  for (platform::GameObject* t : config->Templates()) {
    SCOPED_TRACE(t->name);
    ui::Popup* opened = nullptr;
    screen->OpenPopup<ui::Popup>(t->name, false, [&](ui::Popup* p) { opened = p; });
    // Half a second of default frames, time for the popup to finish opening; the same is allowed
    // for closing.
    Frames(30);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->root(), nullptr);
    EXPECT_TRUE(opened->root()->IsActive());
    // The reference turns empty once the popup is destroyed, whereas the plain pointer could not
    // be examined after that.
    Ref<ui::Popup> ref(opened);
    screen->CloseCurrentPopup();
    Frames(30);
    EXPECT_FALSE(ref);
  }
  // Equal sizes mean that no configured entry was left out of the loop above, for instance 9
  // entries with only 8 templates.
  EXPECT_EQ(config->Templates().size(), config->popups.size());
}

}  // namespace

namespace ui_test {
namespace {

class WinPopupTest : public ScreenTest {};

TEST_F(WinPopupTest, WinRequestOpensTheWinPopupWithTheReward) {
  // The reward points at this object and the popup is compared by address, so a copied currency
  // would fail the check.
  meta::Currency coins;
  foundation::EventManager::Invoke(foundation::PopupsEnum::OpenWinPopup, meta::CurrencyReward{&coins, 42});
  Frames(2);
  ASSERT_EQ(OpenCount(), 1u);
  auto* popup = dynamic_cast<RewardTestPopup*>(screen->TopPopup());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->received.currency.get(), &coins);
  EXPECT_EQ(popup->received.Count, 42);
  // A reward record reads and writes its currency under the Cyrillic-led field name.
  EXPECT_NE(platform::JsonUtility::ToJson(popup->received).find("\u0421urrency"), std::string::npos);
}

}  // namespace
}  // namespace ui_test
