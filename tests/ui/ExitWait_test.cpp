/*
 * Opens the auto-exit win and lose popups and checks that they leave by themselves after two
 * seconds, or through the restart button when it is tapped first. The fixture counts NextLevel and
 * Restart events raised on the static EventManager; a test opens a popup, steps frames and reads
 * the two counters. A default frame stands for 1/60 s, which is how the frame counts below turn
 * into seconds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "ui/ScreenFixture.h"
#include "ui/WinPopup.h"

namespace {

// Win and lose popups whose templates ask them to go on by themselves after 2 s of real time.
class ExitWaitTest : public ui_test::ScreenTest {
 protected:
  ExitWaitTest() {
    platform::InputSystem::Of(engine()).SetScreenSize(platform::Vec2(1080, 1920));
    Count(foundation::MainEnumEvent::NextLevel, nextLevels);
    Count(foundation::MainEnumEvent::Restart, restarts);
  }
  // The time scale is static and outlives the fixture, so a test that stopped it has to hand it
  // back.
  ~ExitWaitTest() override { platform::Time::SetTimeScale(1.f); }

  // Opens as the screen opens the win and lose popups (a win popup receives its reward).
  ui::Popup* Open(const std::string& name) {
    screen->OpenPopup<ui::Popup>(name, true, [](ui::Popup* p) {
      if (auto* win = dynamic_cast<ui::WinPopup*>(p)) win->Initialize({});
    });
    Frames(1);
    return screen->TopPopup();
  }
  void TapRestart(ui::Popup* popup) {
    auto* rect = static_cast<platform::RectTransform*>(popup->transform()->Find("Window/RestartButton"));
    const platform::Vec2 at = rect->ScreenRect().center();
    platform::InputSystem::Of(engine()).Push({platform::PointerPhase::Down, 0, at});
    platform::InputSystem::Of(engine()).Push({platform::PointerPhase::Up, 0, at});
    Frames(3);
  }
  // The handler keeps a reference to the counter. The handles are declared after the counters and
  // so are destroyed before them.
  void Count(foundation::MainEnumEvent key, int& counter) {
    _handles.push_back(foundation::EventManager::Add(key, foundation::NoArgAction([&counter] { ++counter; })));
  }

  int nextLevels = 0;
  int restarts = 0;

 private:
  std::vector<foundation::DisposeHandle> _handles;
};

TEST_F(ExitWaitTest, GoesOnByItselfAfterTwoSecondsOfRealTimeEvenWithGameTimeStopped) {
  struct Case {
    const char* popup;
    int nextLevels, restarts;
    const char* levelNumber;
  } cases[] = {{"AutoWinPopup", 1, 0, "2"}, {"AutoLosePopup", 0, 1, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    nextLevels = restarts = 0;
    // Drops the level number the win case stored; the lose case must read the default "1", not a
    // leftover "2".
    platform::Prefs::DeleteAll();
    platform::Time::SetTimeScale(0.f);
    platform::Ref<ui::Popup> popup(Open(c.popup));
    ASSERT_TRUE(popup);
    Frames(110);  // 1.85 s
    EXPECT_EQ(nextLevels + restarts, 0) << "not before its time";
    // With the frame in Open this makes 126 frames, 2.1 s, just past the wait.
    Frames(15);
    EXPECT_EQ(nextLevels, c.nextLevels);
    EXPECT_EQ(restarts, c.restarts);
    EXPECT_EQ(platform::Prefs::GetString("LEVELNUM", "1"), c.levelNumber);
    Frames(30);
    EXPECT_FALSE(popup);
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_TRUE(screen->CurrentPanels().empty());
  }
}

TEST_F(ExitWaitTest, ATapBeforeTheTimeCancelsTheAutomaticExit) {
  for (const char* name : {"AutoWinPopup", "AutoLosePopup"}) {
    SCOPED_TRACE(name);
    nextLevels = restarts = 0;
    ui::Popup* popup = Open(name);
    ASSERT_NE(popup, nullptr);
    Frames(30);
    TapRestart(popup);
    EXPECT_EQ(restarts, 1);
    // Three more seconds, well beyond the moment the automatic exit would have come, so a second
    // Restart would show.
    Frames(180);
    EXPECT_EQ(restarts, 1) << "the wait ended with the tap";
    EXPECT_EQ(nextLevels, 0);
  }
}

}  // namespace
