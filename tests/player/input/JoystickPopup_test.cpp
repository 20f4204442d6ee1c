/*
 * Checks that the first joystick press after a level load closes the open popup and that further
 * presses leave popups alone until the next load. Press calls the handler directly, so no layout
 * or hit test is involved.
 */
#include <gtest/gtest.h>

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/levels/LevelManager.h"
#include "platform/prefs/Prefs.h"
#include "player/input/Joystick.h"
#include "ui/ScreenFixture.h"

using platform::GameObject;
using platform::PointerEventData;
using player::Joystick;

namespace {

class JoystickPopupTest : public ui_test::ScreenTest {
 protected:
  JoystickPopupTest() {
    foundation::LevelManager::ResetStatics();
    GameObject* canvas = platform::UI::CreateObject("JoystickCanvas");
    canvas->AddComponent<platform::Canvas>();
    joystick = platform::UI::CreateObject("Joystick", canvas->transform())->AddComponent<Joystick>();
  }
  ~JoystickPopupTest() override { foundation::LevelManager::ResetStatics(); }

  void Press() {
    PointerEventData e;
    joystick->OnPointerDown(e);
    Frames(1);
  }

  Joystick* joystick = nullptr;
};

TEST_F(JoystickPopupTest, FirstPressAfterEachLevelLoadClosesTheOpenPopup) {
  int started = 0;
  foundation::DisposeHandle startGame = foundation::EventManager::Add(
      foundation::GameStatesEM::StartGame, foundation::NoArgAction([&started] { ++started; }));
  platform::Prefs::SetInt("tutorial.State", 1);
  foundation::EventManager::Invoke(foundation::PopupsEnum::OpenStartGame);
  Frames(2);
  ASSERT_EQ(OpenCount(), 1u);

  Press();
  // The count is read after 30 frames and not at once, which leaves the popup time to close.
  Frames(30);
  EXPECT_EQ(OpenCount(), 0u);
  EXPECT_EQ(started, 1) << "closing the start popup starts the game";

  Open("GenericPopup");
  Frames(2);
  ASSERT_EQ(OpenCount(), 1u);
  Press();
  Frames(30);
  EXPECT_EQ(OpenCount(), 1u) << "only the first press closes a popup";

  // Raising the event is enough to re-arm the press without loading a level. The popup that
  // survived the second press is the one this third press closes.
  foundation::LevelManager::LevelLoaded().Invoke();
  Press();
  Frames(30);
  EXPECT_EQ(OpenCount(), 0u) << "a level load re-arms the first press";
}

}  // namespace
