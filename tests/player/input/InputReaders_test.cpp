/*
 * Exercises the tap, hold, torsion, swipe, key and touch readers and the touch panel by pushing
 * pointer and key events and stepping frames of a chosen length. The fixture sets up a session
 * whose IsStarted flag the tests flip directly, because reading input depends on it. Results are
 * read from a provider's Value and IsPointerDown, from command doubles that record their calls, or
 * from a subscription on the event bus. Frame counts and lengths are part of the test data, since
 * taps, holds and double clicks are told apart by elapsed time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/config/ConfigHandler.h"
#include "foundation/events/EventDisposal.h"
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/levels/LevelManager.h"
#include "platform/camera/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/input/Joystick.h"
#include "player/input/KeyInputReader.h"
#include "player/input/SwipeInputProvider.h"
#include "player/input/TapInputProvider.h"
#include "player/input/TorsionInputProvider.h"
#include "player/input/TouchInputReader.h"
#include "player/input/TouchPanel.h"
#include "support/SceneFixture.h"
#include "ui/GameLogic.h"

using namespace platform;
using namespace player;

namespace {

// Handed to a reader as a shared_ptr of which the test keeps a copy, so the count can still be
// read after the reader has run it.
struct CountingCommand : ICommand {
  int count = 0;
  void Execute() override { ++count; }
};

// Records just the calls that carry an angle. A run through the parameterless Execute() adds
// nothing here, so an empty list does not mean that the command was left alone.
struct RotateSpy : RotateCommand {
  RotateSpy() : RotateCommand(0.f) {}
  std::vector<float> angles;
  void Execute(float angle) override { angles.push_back(angle); }
};

// A scene with a session whose state handler the test switches between started and not.
class InputReadersTest : public testing_support::SceneTest {
 protected:
  // The order matters: the statics are cleared before the session exists, States is assigned
  // before the frame that prepares the first game, and IsStarted is set after that frame so the
  // preparation cannot overwrite it.
  InputReadersTest() {
    ResetOwnStatics();
    GameObject* session = engine().CreateGameObject("Session");
    states = session->AddComponent<foundation::GameStateHandler>();
    session->AddComponent<ui::GameLogic>()->States = Ref<foundation::GameStateHandler>(states);
    Frames(1);  // the session prepares its first game
    states->IsStarted = true;
  }
  ~InputReadersTest() override { ResetOwnStatics(); }

  static void ResetOwnStatics() {
    foundation::LevelManager::ResetStatics();
    ui::GameLogic::ResetStatics();
  }

  // The frame count and length set how long the pointer stays in this state: five frames keep a
  // finger resting, and steps of 0.04 s place the samples around a tap duration of 0.1 s.
  void Pointer(PointerPhase phase, Vec2 position, int frames = 1, float dt = 1.f / 60.f) {
    InputSystem::Of(engine()).Push(PointerEvent{phase, 0, position});
    Frames(frames, dt);
  }
  // Press and release get a frame each, so the key is up again before the next call and two calls
  // in a row are two separate presses.
  void Key(int code) {
    InputSystem::Of(engine()).PushKey(code, true);
    Frames(1);
    InputSystem::Of(engine()).PushKey(code, false);
    Frames(1);
  }
  // No frame runs here, so the caller can still set multipliers, durations and commands before the
  // component starts.
  template <class T>
  T* Make(const char* name) {
    return engine().CreateGameObject(name)->AddComponent<T>();
  }

  foundation::GameStateHandler* states = nullptr;
};

TEST_F(InputReadersTest, TapRaisesValueForTheTapDurationOnlyWhileStarted) {
  auto* tap = Make<TapInputProvider>("Tap");
  tap->SetTapMultiplier(2.f);
  tap->SetTapDuration(0.1f);
  Frames(1);

  // A whole press and release goes by while the game is not started, so the press after it begins
  // afresh and is not a second down of the same pointer.
  states->IsStarted = false;
  Pointer(PointerPhase::Down, Vec2(100.f), 1, 0.04f);
  EXPECT_FALSE(tap->IsPointerDown);
  EXPECT_EQ(tap->Value, 0.f);
  Pointer(PointerPhase::Up, Vec2(100.f), 1, 0.04f);

  states->IsStarted = true;
  std::vector<float> values;
  Pointer(PointerPhase::Down, Vec2(100.f), 1, 0.04f);
  EXPECT_TRUE(tap->IsPointerDown);
  // Each value is read before its frame is stepped, so the first sample shows the press frame
  // itself. The five steps add up to 0.2 s, twice the tap duration, which leaves time for the
  // value to build up and be cleared again.
  for (int i = 0; i < 5; ++i) {
    values.push_back(tap->Value);
    Frames(1, 0.04f);
  }
  // Three steps of 2 (elapsed 0, 0.04, 0.08), then cleared.
  EXPECT_EQ(*std::max_element(values.begin(), values.end()), 6.f);
  EXPECT_EQ(tap->Value, 0.f);
  EXPECT_FALSE(tap->IsPointerDown);
}

TEST_F(InputReadersTest, HoldAddsEveryFrameAfterTheTapDurationAndClearsOnRelease) {
  auto* hold = Make<HoldInputProvider>("Hold");
  hold->SetHoldMultiplier(3.f);
  hold->SetTapDuration(0.1f);
  Frames(1);
  Pointer(PointerPhase::Down, Vec2(100.f), 1, 0.05f);
  EXPECT_FALSE(hold->IsHeld());
  // Three more frames of 0.05 s take the press past the 0.1 s tap duration, where a tap turns into
  // a hold.
  Frames(3, 0.05f);
  ASSERT_TRUE(hold->IsHeld());
  // Comparing the growth over one frame keeps the check independent of the frame in which the hold
  // began.
  const float before = hold->Value;
  Frames(1, 0.05f);
  EXPECT_FLOAT_EQ(hold->Value, before + 3.f);
  Pointer(PointerPhase::Up, Vec2(100.f), 1, 0.05f);
  EXPECT_EQ(hold->Value, 0.f);
  EXPECT_FALSE(hold->IsHeld());
  EXPECT_FALSE(hold->IsPointerDown);
}

TEST_F(InputReadersTest, TorsionFollowsTheJoystickWhilePressed) {
  GameObject* canvasGo = UI::CreateObject("Canvas");
  canvasGo->AddComponent<Canvas>();
  GameObject* stick = UI::CreateObject("Stick", canvasGo->transform());
  auto* joystick = stick->AddComponent<Joystick>();
  GameObject* bg = UI::CreateObject("Background", stick->transform());
  // A background 200 px across has a radius of 100, so the drag offset (50, -20) further down
  // becomes (0.5, -0.2).
  static_cast<RectTransform*>(bg->transform())->SetSizeDelta(Vec2(200.f));
  joystick->background = Ref<RectTransform>(static_cast<RectTransform*>(bg->transform()));
  auto* torsion = Make<TorsionInputProvider>("Torsion");
  torsion->SetJoystick(joystick);
  Frames(1);

  PointerEventData drag;
  drag.position = Vec2(540.f + 50.f, 960.f - 20.f);  // the background sits at the screen centre
  // The handler is called directly, which gives the joystick a direction while no pointer is down.
  // The press that follows supplies just the pressed state; the values expected after it still
  // come from this drag.
  joystick->OnDrag(drag);
  Frames(1);
  EXPECT_EQ(torsion->Value, Vec2(0.f)) << "not pressed yet";
  Pointer(PointerPhase::Down, Vec2(10.f));
  EXPECT_NEAR(torsion->Value.x, 0.5f, 1e-4f);
  EXPECT_NEAR(torsion->Value.y, -0.2f, 1e-4f);
  Pointer(PointerPhase::Up, Vec2(10.f));
  EXPECT_EQ(torsion->Value, Vec2(0.f));
  EXPECT_FALSE(torsion->IsPointerDown);
}

TEST_F(InputReadersTest, SwipeProviderFollowsVerticalMovementWithinItsLimit) {
  GameObject* cameraGo = engine().CreateGameObject("Camera");
  cameraGo->tag = "MainCamera";
  cameraGo->AddComponent<Camera>();
  auto* swipe = Make<SwipeInputProvider>("Swipe");
  Frames(1);
  EXPECT_EQ(swipe->GetInputPosition().x, 540.f);

  Pointer(PointerPhase::Down, Vec2(540.f, 960.f));
  EXPECT_TRUE(swipe->IsPointerDown);
  EXPECT_NEAR(swipe->Value, 0.f, 1e-4f);
  Pointer(PointerPhase::Move, Vec2(540.f, 1500.f));
  EXPECT_EQ(swipe->Value, 30.f) << "a long swipe up is limited to the maximum";
  // The pointer is still 534 px above the press at 960, yet the value turns negative: it follows
  // the step from the previous position, 1500 to 1494, and not the distance from the press.
  Pointer(PointerPhase::Move, Vec2(540.f, 1494.f));
  EXPECT_LT(swipe->Value, 0.f);
  EXPECT_GT(swipe->Value, -30.f);
  // The step is 360 px sideways with y unchanged, so any reading of x would show up in the value.
  Pointer(PointerPhase::Move, Vec2(900.f, 1494.f));
  EXPECT_NEAR(swipe->Value, 0.f, 1e-3f) << "the horizontal position is not read";
  Pointer(PointerPhase::Up, Vec2(900.f, 1494.f));
  EXPECT_EQ(swipe->Value, 0.f);
  EXPECT_FALSE(swipe->IsPointerDown);
}

TEST_F(InputReadersTest, KeysFireTheirCommandsAndQuickLandDoesNothing) {
  auto* reader = Make<KeyInputReader>("Keys");
  auto start = std::make_shared<CountingCommand>();
  auto pause = std::make_shared<CountingCommand>();
  auto left = std::make_shared<RotateSpy>();
  reader->SetStartGameCommand(start);
  reader->SetPauseResumeCommand(pause);
  reader->RotateLeftCommand = left;
  Frames(1);  // start takes the command list; the right rotation stays empty
  reader->RotateRightCommand = std::make_shared<RotateSpy>();

  Key(KeyCode::Return);
  // Two presses must give a count of two, which shows that the command runs once per press and is
  // ready again after a release.
  Key(KeyCode::Space);
  Key(KeyCode::Space);
  Key(KeyCode::RightArrow);
  Key(KeyCode::DownArrow);
  EXPECT_EQ(start->count, 1);
  EXPECT_EQ(pause->count, 2);
  EXPECT_TRUE(left->angles.empty()) << "rotation commands run through Execute()";
  EXPECT_TRUE(static_cast<RotateSpy*>(reader->RotateRightCommand.get())->angles.empty());
}

TEST_F(InputReadersTest, DoubleTapRaisesPauseOnTheBus) {
  auto* reader = Make<TouchInputReader>("Touch");
  // The real command is used here instead of a counting double, because the test is about the
  // pause event arriving on the bus.
  reader->SetPauseResumeCommand(std::make_shared<player::PauseResumeCommand>());
  int pauses = 0;
  // The listener captures pauses by reference. Declared after it, the subscription is destroyed
  // before it.
  foundation::EventDisposal subscription;
  foundation::AddTo(
      foundation::EventManager::Add(foundation::MainEnumEvent::Pause, foundation::NoArgAction([&pauses] { ++pauses; })),
      subscription);
  Frames(30);  // well past the double-click time since the level loaded
  Pointer(PointerPhase::Down, Vec2(300.f, 400.f));
  EXPECT_EQ(reader->LastPosition, Vec2(300.f, 400.f));
  Pointer(PointerPhase::Up, Vec2(300.f, 400.f));
  EXPECT_EQ(pauses, 0);
  Pointer(PointerPhase::Down, Vec2(310.f, 400.f));
  EXPECT_EQ(pauses, 1) << "second press within the double-click time";
  // Pointer's default step is 1/60 s, so 30 frames let half a second pass and the next press
  // counts as the first of a new pair.
  Pointer(PointerPhase::Up, Vec2(310.f, 400.f), 30);
  Pointer(PointerPhase::Down, Vec2(310.f, 400.f));
  EXPECT_EQ(pauses, 1);

  states->IsStarted = false;
  Pointer(PointerPhase::Up, Vec2(310.f, 400.f));
  // This press comes two frames after the last one and would complete a double tap in a started
  // game, so the unchanged count is due to IsStarted.
  Pointer(PointerPhase::Down, Vec2(310.f, 400.f));
  EXPECT_EQ(pauses, 1) << "no reading before a game starts";
}

TEST_F(InputReadersTest, SwipeRotatesAndRestingFingerPausesOncePerPress) {
  foundation::ConfigHandler::Game()->Control.type = foundation::ControlType::LeftRigthSwipe;
  auto* reader = Make<SwipeInputReader>("Swipe");
  auto pause = std::make_shared<CountingCommand>();
  auto stop = std::make_shared<CountingCommand>();
  auto left = std::make_shared<RotateSpy>();
  auto right = std::make_shared<RotateSpy>();
  reader->SetPauseResumeCommand(pause);
  reader->StopRotateCommand = stop;
  reader->RotateLeftCommand = left;
  reader->RotateRightCommand = right;
  Frames(30);

  Pointer(PointerPhase::Down, Vec2(300.f, 400.f), 5);
  EXPECT_EQ(pause->count, 1) << "a resting finger pauses once, not every frame";
  // Each step is measured from the previous position and passed on as previous minus current. 300
  // - 320 = -20 goes to the left command and 315 - 290 = 25 to the right one. The 5 px step back
  // fires nothing but still moves the reference, or the last angle would be 320 - 290 = 30.
  Pointer(PointerPhase::Move, Vec2(320.f, 402.f));
  Pointer(PointerPhase::Move, Vec2(315.f, 402.f));  // below the swipe distance: nothing
  Pointer(PointerPhase::Move, Vec2(290.f, 402.f));
  ASSERT_EQ(left->angles.size(), 1u);
  EXPECT_FLOAT_EQ(left->angles[0], -20.f);
  ASSERT_EQ(right->angles.size(), 1u);
  EXPECT_FLOAT_EQ(right->angles[0], 25.f);
  // The step is 1 px sideways and 58 px up. Adding the two list sizes catches a rotation to either
  // side.
  Pointer(PointerPhase::Move, Vec2(291.f, 460.f));  // mostly vertical: no rotation
  EXPECT_EQ(right->angles.size() + left->angles.size(), 2u);
  EXPECT_EQ(stop->count, 0);
  // The stop command belongs to the release: its count is still 0 after all the moves, including
  // those that did not rotate.
  Pointer(PointerPhase::Up, Vec2(291.f, 460.f));
  EXPECT_EQ(stop->count, 1);
  EXPECT_EQ(pause->count, 1);
  // The config is reached through a static call and shared beyond this test, so the control type
  // is put back for whatever runs next.
  foundation::ConfigHandler::Game()->Control.type = foundation::ControlType::Taps;
}

TEST_F(InputReadersTest, TouchPanelIsDownFromPressToRelease) {
  GameObject* canvasGo = UI::CreateObject("Canvas");
  canvasGo->AddComponent<Canvas>();
  GameObject* panelGo = UI::CreateObject("Panel", canvasGo->transform());
  // Centred on the 1080x1920 screen, the panel covers x 340 to 740 and y 760 to 1160, so (100,
  // 100) misses it and (540, 960) hits its middle.
  static_cast<RectTransform*>(panelGo->transform())->SetSizeDelta(Vec2(400.f));
  panelGo->AddComponent<UIRaycastTarget>();
  auto* panel = panelGo->AddComponent<TouchPanel>();
  EXPECT_EQ(panel->QualifiedTypeName(), "input.TouchPanel");
  Frames(1);
  Pointer(PointerPhase::Down, Vec2(100.f, 100.f));
  EXPECT_FALSE(panel->isDown) << "a press outside the panel";
  Pointer(PointerPhase::Up, Vec2(100.f, 100.f));
  // Three frames with no further event show that isDown lasts as long as the press and is not a
  // one-frame signal.
  Pointer(PointerPhase::Down, Vec2(540.f, 960.f), 3);
  EXPECT_TRUE(panel->isDown);
  Pointer(PointerPhase::Up, Vec2(540.f, 960.f));
  EXPECT_FALSE(panel->isDown);
}

}  // namespace
