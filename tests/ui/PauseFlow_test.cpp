/*
 * Drives a session object, which carries the game state handler and the game logic, through
 * pausing and resuming, and checks the paused flag, the time scale and the open popups against
 * each other. Pause requests arrive from two sides, the event bus and the engine's application
 * pause. State changes are visible as soon as a request returns, while popups open and fade over
 * frames, so tests run frames before they look at the screen. A test that needs a running game
 * calls StartGame first, because until then a pause request has no effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "foundation/config/ObjectConfig.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/levels/LevelManager.h"
#include "foundation/session/GameStateHandler.h"
#include "platform/data/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/GameLogic.h"
#include "ui/PausePopup.h"

namespace {

using foundation::EventManager;
using foundation::MainEnumEvent;
using platform::Ref;

// The session controller on the game's own popup templates: the game starts by closing its
// start popup, then pause requests arrive as the bus and the engine deliver them.
class PauseFlowTest : public ui_test::ScreenTest {
 protected:
  // The base fixture has already built the screen here. The statics are reset before the session's
  // components are added, so these start without state from an earlier test.
  PauseFlowTest() {
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    foundation::ObjectConfig::ResetStatics();
    foundation::LevelManager::ResetStatics();
    ui::GameLogic::ResetStatics();
    platform::GameObject* session = engine().CreateGameObject("Session");
    states = session->AddComponent<foundation::GameStateHandler>();
    logic = session->AddComponent<ui::GameLogic>();
    logic->States = Ref<foundation::GameStateHandler>(states);
  }
  ~PauseFlowTest() override {
    foundation::LevelManager::ResetStatics();
    ui::GameLogic::ResetStatics();
  }

  // The first frame prepares a game and asks for the start popup; closing it starts the game.
  void StartGame() {
    // Gives the first frame time to open the start popup and the popup time to fade in before it
    // is pressed.
    Frames(30);
    ui::Popup* start = screen->TopPopup();
    ASSERT_NE(start, nullptr);
    Press(start, "Window/PlayButton");
    Frames(30);
    ASSERT_TRUE(states->IsStarted);
    ASSERT_EQ(OpenCount(), 0u);
  }

  // ASSERT needs a void function, and a failure leaves only this helper: the calling test goes on.
  static void Press(ui::Popup* popup, const std::string& path) {
    platform::Transform* t = popup->transform()->Find(path);
    ASSERT_NE(t, nullptr) << path;
    t->gameObject()->GetComponent<platform::Button>()->Press();
  }

  // The open pause popups (closing ones included, while they fade).
  int PausePopups() const {
    int count = 0;
    // The cast gives null for an empty reference and for another kind of popup, so each entry adds
    // either 0 or 1.
    for (const auto& p : screen->CurrentPopupsP) count += dynamic_cast<ui::PausePopup*>(p.Get()) != nullptr;
    return count;
  }
  // Null when the top popup is of another kind, so tests assert on the result before using it.
  ui::PausePopup* Shown() const { return dynamic_cast<ui::PausePopup*>(screen->TopPopup()); }

  void ExpectRunning() {
    EXPECT_FALSE(states->IsPaused);
    EXPECT_EQ(platform::Time::timeScale(), 1.f);
    EXPECT_EQ(OpenCount(), 0u);
  }

  // Both components live on the session object and must not be used after a test has destroyed it.
  foundation::GameStateHandler* states = nullptr;
  ui::GameLogic* logic = nullptr;
};

TEST_F(PauseFlowTest, EveryWayOfPausingStopsTimeAndOpensOnePopupThatResumeCloses) {
  StartGame();
  // The pause button and the application going away in one frame: one pause, one popup.
  EventManager::Invoke(MainEnumEvent::Pause);
  // A second Pause event would lift the pause again; the application pause leaves a paused game
  // paused.
  engine().SetApplicationPause(true);
  EXPECT_TRUE(states->IsPaused);
  EXPECT_EQ(platform::Time::timeScale(), 0.f);
  Frames(30);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(PausePopups(), 1);
  auto* window = Shown()->transform()->Find("Window")->gameObject()->GetComponent<platform::CanvasGroup>();
  EXPECT_EQ(window->alpha, 1.f) << "it fades in although game time stands still";
  // Sampled while the time scale is 0. Thirty frames later the value must be exactly equal, since
  // those frames add no game time.
  const float gameTime = platform::Time::time();
  engine().SetApplicationPause(false);
  Frames(30);
  EXPECT_TRUE(states->IsPaused) << "coming back leaves the game paused behind its popup";
  EXPECT_EQ(platform::Time::time(), gameTime);
  EXPECT_EQ(PausePopups(), 1);

  // A Ref instead of a raw pointer, because the popup is destroyed during the frames below and the
  // Ref then tests false.
  Ref<ui::PausePopup> popup(Shown());
  Press(popup.Get(), "Window/ResumeButton");
  Frames(30);
  EXPECT_FALSE(popup);
  ExpectRunning();
  EXPECT_GT(platform::Time::time(), gameTime);
}

TEST_F(PauseFlowTest, ToggledWithinAFrameLeavesOnePopupOrNone) {
  StartGame();
  // Parity decides: three requests pause, resume and pause again, which leaves one popup; four end
  // where they began and leave none.
  struct Case {
    int toggles;  // pause requests in one frame, before the popup of the first can open
    bool paused;
  } cases[] = {{1, true}, {2, false}, {3, true}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toggles);
    for (int i = 0; i < c.toggles; ++i) EventManager::Invoke(MainEnumEvent::Pause);
    Frames(30);
    EXPECT_EQ(states->IsPaused, c.paused);
    EXPECT_EQ(PausePopups(), c.paused ? 1 : 0);
    EXPECT_EQ(platform::Time::timeScale(), c.paused ? 0.f : 1.f);
    // Back to running for the next case, through the bus as the keys do.
    if (c.paused) EventManager::Invoke(MainEnumEvent::Pause);
    Frames(30);
    ExpectRunning();
  }
}

TEST_F(PauseFlowTest, TheDarkPanelAndHomeLiftThePauseToo) {
  StartGame();
  EventManager::Invoke(MainEnumEvent::Pause);
  Frames(30);
  ASSERT_EQ(screen->CurrentPanels().size(), 1u);
  // One popup is open, so the single panel at index 0 is the dark one behind it.
  screen->CurrentPanels()[0]->GetComponent<platform::Button>()->Press();
  Frames(30);
  ExpectRunning();

  EventManager::Invoke(MainEnumEvent::Pause);
  Frames(30);
  ASSERT_NE(Shown(), nullptr);
  Press(Shown(), "Window/HomeButton");
  // Checked before another frame runs: Home lifts the pause and ends the game within the press.
  // The popups change during the frames that follow.
  EXPECT_FALSE(states->IsPaused);
  EXPECT_FALSE(states->IsStarted) << "a new game is prepared";
  EXPECT_EQ(platform::Time::timeScale(), 1.f);
  Frames(30);
  EXPECT_EQ(PausePopups(), 0);
  EXPECT_NE(screen->TopPopup(), nullptr) << "the new game's start popup";
}

// StartGame is left out on purpose. After the first frames the start popup is open while IsStarted
// is still false, and in that state both sources of a pause must be ignored.
TEST_F(PauseFlowTest, NothingPausesBeforeTheGameStarts) {
  Frames(30);
  ASSERT_FALSE(states->IsStarted);
  EventManager::Invoke(MainEnumEvent::Pause);
  engine().SetApplicationPause(true);
  Frames(30);
  EXPECT_FALSE(states->IsPaused);
  EXPECT_EQ(platform::Time::timeScale(), 1.f);
  EXPECT_EQ(PausePopups(), 0);
  EXPECT_EQ(OpenCount(), 1u) << "only the start popup";
}

TEST_F(PauseFlowTest, LeavingTheSceneWhilePausedGivesTimeBack) {
  StartGame();
  EventManager::Invoke(MainEnumEvent::Pause);
  Frames(2);
  // No resume request is sent, so the time scale can return to 1 only through the teardown of the
  // session object.
  engine().Destroy(logic->gameObject());
  Frames(2);
  EXPECT_EQ(platform::Time::timeScale(), 1.f);
}

}  // namespace
