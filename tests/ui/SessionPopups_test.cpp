/*
 * Drives the license, pause, start-game and tutorial popups on a test screen and checks what their
 * controls do to stored preferences, quit and URL requests, and game events. A popup is opened by
 * template name through the fixture or by raising an event, and 30 frames run before it is used.
 * The fixture subscribes counters to the pause and restart events, so a test can read how often
 * they were raised. Closing is checked after further frames, through a Ref that turns false or an
 * Instance that turns null.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/config/ObjectConfig.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "platform/app/Application.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "ui/LicensePopup.h"
#include "ui/PausePopup.h"
#include "ui/ScreenFixture.h"
#include "ui/StartGamePopup.h"

namespace {

using platform::Ref;

// The game's own popup templates on a game screen; buttons are pressed as a click would.
class SessionPopupsTest : public ui_test::ScreenTest {
 protected:
  // The counters are subscribed here, before the test body runs, so events raised while a popup
  // opens are counted too.
  SessionPopupsTest() {
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    foundation::ObjectConfig::ResetStatics();
    Count(foundation::MainEnumEvent::Pause, pauses);
    Count(foundation::MainEnumEvent::Restart, restarts);
  }

  template <class T>
  T* OpenShown(const std::string& name) {
    // Stays null if the popup's callback has not run by the end of the 30 frames; callers check
    // for that with ASSERT_NE.
    T* opened = nullptr;
    screen->OpenPopup<T>(name, true, [&](T* p) { opened = p; });
    Frames(30);
    return opened;
  }

  // Clicks the template's button named `button` (under the popup's window) `times` times in one frame.
  void Press(ui::Popup* popup, const std::string& button, int times = 1) {
    platform::GameObject* go = popup->transform()->Find("Window/" + button)->gameObject();
    auto* b = go->GetComponent<platform::Button>();
    // A failed ASSERT returns from Press only. The calling test carries on, so its later
    // expectations may fail as well.
    ASSERT_NE(b, nullptr) << button;
    for (int i = 0; i < times; ++i) b->Press();
  }

  void Count(foundation::MainEnumEvent key, int& counter) {
    // The lambda holds a reference to the counter, so the counter has to outlive the subscription.
    _handles.push_back(foundation::EventManager::Add(key, foundation::NoArgAction([&counter] { ++counter; })));
  }

  int pauses = 0;
  int restarts = 0;

 private:
  // Declared after the counters and therefore destroyed before them, since members are destroyed
  // in reverse order.
  std::vector<foundation::DisposeHandle> _handles;
};

TEST_F(SessionPopupsTest, AcceptingTheTermsStoresTheAcceptanceAndCloses) {
  auto* popup = OpenShown<ui::LicensePopup>("LicensePopup");
  ASSERT_NE(popup, nullptr);
  Ref<ui::LicensePopup> ref(popup);
  // Both presses land in one frame, so the second one reaches a popup that has already accepted.
  Press(popup, "AcceptButton", 2);
  EXPECT_EQ(platform::Prefs::GetInt("LicenseAccept", 0), 1);
  Frames(30);
  EXPECT_FALSE(ref) << "accepting closes the terms";
  EXPECT_FALSE(platform::Application::quitRequested());
}

TEST_F(SessionPopupsTest, RefusingTheTermsQuits) {
  auto* popup = OpenShown<ui::LicensePopup>("LicensePopup");
  ASSERT_NE(popup, nullptr);
  Press(popup, "ExitButton");
  EXPECT_TRUE(platform::Application::quitRequested());
  // The default of 0 also covers a key that was not written at all.
  EXPECT_EQ(platform::Prefs::GetInt("LicenseAccept", 0), 0);
}

TEST_F(SessionPopupsTest, TermsOpenOnlyWebAddresses) {
  auto* popup = OpenShown<ui::LicensePopup>("LicensePopup");
  ASSERT_NE(popup, nullptr);
  Press(popup, "TermsButton");
  EXPECT_EQ(platform::Application::lastOpenedUrl(), popup->URL);
  // With a start position of 0, rfind can only match at the front, so a result of 0 means the
  // address begins with this prefix.
  EXPECT_EQ(popup->URL.rfind("https://", 0), 0u);

  ExpectErrors();
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"http://example.com/terms", true}, {"HTTPS://example.com/terms", true},
      {"file:///etc/passwd", false},      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},          {"https://", false},
      {"https://exa mple.com", false},    {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Clears what the previous case left behind. The opener has to be installed after this reset.
    platform::Application::ResetStatics();
    std::string opened;
    platform::Application::SetUrlOpener([&opened](const std::string& url) {
      opened = url;
      return true;
    });
    popup->URL = c.url;
    popup->OpenURL();
    // The string is fresh for each case and only the opener writes to it, so a refused address
    // leaves it empty. An accepted one must arrive unchanged, with HTTPS still in capitals.
    EXPECT_EQ(opened, c.opens ? c.url : "");
  }
}

TEST_F(SessionPopupsTest, PauseResumeTogglesOnceAndCloses) {
  auto* popup = OpenShown<ui::PausePopup>("PausePopup");
  ASSERT_NE(popup, nullptr);
  Ref<ui::PausePopup> ref(popup);
  Press(popup, "ResumeButton", 2);
  EXPECT_EQ(pauses, 1) << "a double tap toggles the pause once";
  // No frame has run since Resume was pressed, so the popup object still exists and its Home
  // button can be found and pressed.
  Press(popup, "HomeButton");
  EXPECT_EQ(restarts, 0) << "a closing popup ignores its other control";
  Frames(30);
  EXPECT_FALSE(ref);
}

TEST_F(SessionPopupsTest, PauseHomeRestartsOnce) {
  auto* popup = OpenShown<ui::PausePopup>("PausePopup");
  ASSERT_NE(popup, nullptr);
  Press(popup, "HomeButton", 2);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(pauses, 0);
}

TEST_F(SessionPopupsTest, StartPopupIsTheInstanceAndItsPlayButtonStartsTheGame) {
  int started = 0;
  foundation::DisposeHandle h = foundation::EventManager::Add(foundation::GameStatesEM::StartGame,
                                                              foundation::NoArgAction([&started] { ++started; }));
  // With this state stored, the event below opens the start popup. Without it the same event leads
  // to the tutorial popup, as the last test shows.
  platform::Prefs::SetInt("tutorial.State", 1);
  foundation::EventManager::Invoke(foundation::PopupsEnum::OpenStartGame);
  Frames(30);
  ui::StartGamePopup* popup = ui::StartGamePopup::Instance();
  ASSERT_NE(popup, nullptr);
  Press(popup, "PlayButton", 2);
  Frames(30);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ui::StartGamePopup::Instance(), nullptr);
}

TEST_F(SessionPopupsTest, TutorialPopupComesFirstAndTogglesThePause) {
  foundation::EventManager::Invoke(foundation::PopupsEnum::OpenStartGame);
  Frames(30);
  // The cast gives null when the top popup is of another type, so the assertion checks the kind of
  // popup as well as its presence.
  auto* popup = dynamic_cast<ui::TutorialPopup*>(screen->TopPopup());
  ASSERT_NE(popup, nullptr) << "without a completed tutorial the tutorial popup opens";
  popup->Pause();
  popup->Unpause();
  // Pause and Unpause each raise the same Pause event, which makes two.
  EXPECT_EQ(pauses, 2);
}

}  // namespace
