/*
 * Tests the base joystick on two levels. DragTo and direct handler calls check how an offset is
 * filtered into a direction and a handle position, while Pointer sends events through the input
 * system and follows a drag on to the directions that GameInputs publishes. MakeJoystick gives the
 * background a radius of 100 px by default, so an offset of 50 px reads as 0.5. Tests step a frame
 * after building it, because start recentres the rectangles and looks up the canvas. GameInputs
 * has static state, so the fixture resets it on both sides of each test.
 */
#include "player/input/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "foundation/levels/LevelManager.h"
#include "foundation/session/GameStateHandler.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/input/GameInputs.h"
#include "support/SceneFixture.h"
#include "ui/GameLogic.h"

using namespace platform;
using player::AxisOptions;
using player::GameInputs;
using player::Joystick;

namespace {

// The background's centre on screen; its half size is 100 px (the canvas scale is 1 at the
// default 1080x1920 screen).
constexpr Vec2 kCentre{500.f, 500.f};

class JoystickTest : public testing_support::SceneTest {
 protected:
  JoystickTest() { GameInputs::ResetStatics(); }
  ~JoystickTest() override { GameInputs::ResetStatics(); }

  static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

  // A joystick at the bottom-left part of a canvas, with a background and a handle.
  Joystick* MakeJoystick(Vec2 backgroundSize = Vec2(200.f), bool withCanvas = true) {
    // Without a canvas the parent stays null, and the joystick becomes a root object with no
    // canvas above it.
    Transform* parent = nullptr;
    if (withCanvas) {
      GameObject* canvasGo = UI::CreateObject("Canvas");
      canvasGo->AddComponent<Canvas>();
      parent = canvasGo->transform();
    }
    GameObject* go = UI::CreateObject("Joystick", parent);
    RectTransform* rt = Rect(go);
    // With anchors and pivot at the bottom left, the 200 px square spans (400, 400) to (600, 600),
    // and its middle is kCentre.
    rt->SetAnchors(Vec2(0.f), Vec2(0.f));
    rt->SetPivot(Vec2(0.f));
    rt->SetSizeDelta(Vec2(200.f));
    rt->SetAnchoredPosition(Vec2(400.f));
    auto* joystick = go->AddComponent<Joystick>();

    GameObject* bg = UI::CreateObject("Background", go->transform());
    Rect(bg)->SetPivot(Vec2(0.f));  // start recentres it
    Rect(bg)->SetSizeDelta(backgroundSize);
    // Once start has set the pivot to 0.5, this zero offset puts the background's centre on the
    // middle of its parent.
    Rect(bg)->SetAnchoredPosition(Vec2(0.f));
    bg->AddComponent<UIRaycastTarget>();
    GameObject* knob = UI::CreateObject("Handle", bg->transform());
    Rect(knob)->SetSizeDelta(Vec2(60.f));
    // A deliberately wrong offset that start has to clear;
    // StartCentresTheRectanglesAndHandleFollowsTheInput checks that it becomes zero.
    Rect(knob)->SetAnchoredPosition(Vec2(33.f));
    joystick->background = Ref<RectTransform>(Rect(bg));
    joystick->handle = Ref<RectTransform>(Rect(knob));
    return joystick;
  }

  // Skips the hit test and the press and hands the position straight to the handler, so the result
  // can be read at once without stepping a frame.
  static void DragTo(Joystick* j, Vec2 offset) {
    PointerEventData e;
    e.position = kCentre + offset;
    j->OnDrag(e);
  }

  void Pointer(PointerPhase phase, Vec2 position) {
    InputSystem::Of(engine()).Push(PointerEvent{phase, 0, position});
    Frames(1);
  }
};

TEST_F(JoystickTest, DragIsFilteredByDeadZoneAxesSnappingAndInversion) {
  // The snapping cases use offsets 80 px long, inside the 100 px radius, so the axis that is not
  // snapped keeps its plain value: c10 / 100 is about 0.788 and d45 / 100 about 0.566.
  const float s10 = 80.f * std::sin(glm::radians(10.f)), c10 = 80.f * std::cos(glm::radians(10.f));
  const float d45 = 80.f * std::sqrt(0.5f);
  struct Case {
    const char* what;
    float deadZone;
    AxisOptions axes;
    // Snapping turns an axis into -1, 0 or 1. With both axes in use the angle decides: for snapX,
    // 10 degrees from up or down gives 0 and 45 degrees gives the sign of x. With a single axis it
    // is just the sign, so 0.3 becomes 1. Inversion flips an axis that is not snapped.
    bool snapX, snapY, inverseX, inverseY;
    Vec2 offset;
    Vec2 expected;
  };
  // Offsets are divided by the radius of 100. (30, 30) has length 0.42, under the dead zone of
  // 0.5, and (50, 0) lies exactly on it, which still gives nothing. (300, 400) is (3, 4), length
  // 5, and comes out as (0.6, 0.8). With the vertical axis alone, (90, 40) is cut to (0, 0.4)
  // before the dead zone is applied, so it gives zero although the whole offset is long.
  const Case cases[] = {
      {"inside the dead zone", 0.5f, AxisOptions::Both, false, false, false, false, {30, 30}, {0, 0}},
      {"on the dead zone edge", 0.5f, AxisOptions::Both, false, false, false, false, {50, 0}, {0, 0}},
      {"outside the dead zone", 0.5f, AxisOptions::Both, false, false, false, false, {60, 0}, {0.6f, 0}},
      {"twice the radius is a unit vector", 0, AxisOptions::Both, false, false, false, false, {0, -200}, {0, -1}},
      {"beyond the radius is normalised", 0, AxisOptions::Both, false, false, false, false, {300, 400}, {0.6f, 0.8f}},
      {"beyond 100 radii is no input", 0, AxisOptions::Both, false, false, false, false, {20000, 0}, {0, 0}},
      {"horizontal only, straight up", 0, AxisOptions::Horizontal, false, false, false, false, {0, 80}, {0, 0}},
      {"horizontal only, diagonal", 0, AxisOptions::Horizontal, false, false, false, false, {50, 80}, {0.5f, 0}},
      {"vertical only, diagonal", 0, AxisOptions::Vertical, false, false, false, false, {50, 80}, {0, 0.8f}},
      {"dead zone after the axis filter", 0.5f, AxisOptions::Vertical, false, false, false, false, {90, 40}, {0, 0}},
      {"snapX 10 degrees from up", 0, AxisOptions::Both, true, false, false, false, {s10, c10}, {0, c10 / 100}},
      {"snapX 45 degrees right", 0, AxisOptions::Both, true, false, false, false, {d45, d45}, {1, d45 / 100}},
      {"snapX 45 degrees left", 0, AxisOptions::Both, true, false, false, false, {-d45, d45}, {-1, d45 / 100}},
      {"snapX 10 degrees from down", 0, AxisOptions::Both, true, false, false, false, {s10, -c10}, {0, -c10 / 100}},
      {"snapY 80 degrees from up", 0, AxisOptions::Both, false, true, false, false, {c10, s10}, {c10 / 100, 0}},
      {"snapY 45 degrees", 0, AxisOptions::Both, false, true, false, false, {d45, -d45}, {d45 / 100, -1}},
      {"snapX on one axis is the sign", 0, AxisOptions::Horizontal, true, false, false, false, {30, 70}, {1, 0}},
      {"inverseX", 0, AxisOptions::Both, false, false, true, false, {50, 20}, {-0.5f, 0.2f}},
      {"inverseY", 0, AxisOptions::Both, false, false, false, true, {50, 20}, {0.5f, -0.2f}},
      {"inversion is not applied when snapped", 0, AxisOptions::Both, true, true, true, true, {d45, d45}, {1, 1}},
  };
  Joystick* j = MakeJoystick();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One joystick serves all the cases, so each pass sets every option; one left out would carry
    // over from the case before.
    j->SetDeadZone(c.deadZone);
    j->SetAxisOptions(c.axes);
    j->SetSnapX(c.snapX);
    j->SetSnapY(c.snapY);
    j->SetInverseX(c.inverseX);
    j->SetInverseY(c.inverseY);
    DragTo(j, c.offset);
    EXPECT_NEAR(j->Horizontal(), c.expected.x, 1e-4f);
    EXPECT_NEAR(j->Vertical(), c.expected.y, 1e-4f);
    EXPECT_EQ(j->Direction(), Vec2(j->Horizontal(), j->Vertical()));
  }
}

TEST_F(JoystickTest, StartCentresTheRectanglesAndHandleFollowsTheInput) {
  Joystick* j = MakeJoystick();
  j->SetHandleRange(0.f);
  j->SetDeadZone(0.f);
  Frames(1);
  EXPECT_EQ(j->background->pivot(), Vec2(0.5f));
  EXPECT_EQ(j->handle->anchoredPosition(), Vec2(0.f));
  EXPECT_EQ(j->canvas.Get(), j->GetComponentInParent<Canvas>());
  EXPECT_EQ(j->baseRect.Get(), j->transform());

  // A negative range is stored as its absolute value, so the handle still moves with the drag and
  // not against it.
  j->SetHandleRange(-0.5f);
  EXPECT_EQ(j->HandleRange(), 0.5f);
  DragTo(j, Vec2(300.f, 400.f));  // normalised to (0.6, 0.8)
  // The handle sits at direction times radius times range: 0.6 * 100 * 0.5 = 30 and 0.8 * 100 *
  // 0.5 = 40.
  EXPECT_NEAR(j->handle->anchoredPosition().x, 30.f, 1e-3f);
  EXPECT_NEAR(j->handle->anchoredPosition().y, 40.f, 1e-3f);
  PointerEventData up;
  j->OnPointerUp(up);
  EXPECT_EQ(j->Direction(), Vec2(0.f));
  EXPECT_EQ(j->handle->anchoredPosition(), Vec2(0.f));
}

TEST_F(JoystickTest, DragThroughEventSystemSteersGameInputsMove) {
  Joystick* j = MakeJoystick();
  GameObject* inputsGo = engine().CreateGameObject("Inputs");
  auto* inputs = inputsGo->AddComponent<GameInputs>();
  inputs->Joystick = Ref<Joystick>(j);
  std::vector<Vec2> moves;
  GameInputs::Move.AddListener(Action<Vec2>([&moves](Vec2 d) { moves.push_back(d); }));
  Frames(1);
  // A direction is published even with nothing touched. This has to be an ASSERT, as calling
  // back() on an empty vector is undefined.
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), Vec2(0.f));

  Pointer(PointerPhase::Down, kCentre + Vec2(5.f, 0.f));
  EXPECT_EQ(moves.back(), Vec2(0.f)) << "a press alone does not change the input";
  // (60, -30) / 100 is measured from the background's centre. From the press at (5, 0) the x value
  // would be 0.55.
  Pointer(PointerPhase::Move, kCentre + Vec2(60.f, -30.f));
  EXPECT_NEAR(moves.back().x, 0.6f, 1e-4f);
  EXPECT_NEAR(moves.back().y, -0.3f, 1e-4f);
  Frames(2);
  EXPECT_NEAR(moves.back().x, 0.6f, 1e-4f) << "published every frame while held";
  Pointer(PointerPhase::Up, kCentre + Vec2(60.f, -30.f));
  EXPECT_EQ(moves.back(), Vec2(0.f));

  // Disabling sends one zero direction, then nothing.
  Pointer(PointerPhase::Down, kCentre);
  Pointer(PointerPhase::Move, kCentre + Vec2(0.f, 300.f));
  EXPECT_NEAR(moves.back().y, 1.f, 1e-4f);
  inputs->Disable();
  // Read with no frame in between, so the closing zero comes from Disable itself and not from a
  // later update.
  EXPECT_EQ(moves.back(), Vec2(0.f));
  const std::size_t count = moves.size();
  Frames(3);
  EXPECT_EQ(moves.size(), count);
  // The pointer has not been released, so the held direction comes back without a new move event.
  inputs->Enable();
  Frames(1);
  EXPECT_NEAR(moves.back().y, 1.f, 1e-4f);
}

TEST_F(JoystickTest, AHeldStickSteersNothingWhileTheGameIsPaused) {
  // This test is the one here that builds a session, so it clears the session's statics itself,
  // before creating it and again at the end.
  foundation::LevelManager::ResetStatics();
  ui::GameLogic::ResetStatics();
  GameObject* session = engine().CreateGameObject("Session");
  auto* states = session->AddComponent<foundation::GameStateHandler>();
  session->AddComponent<ui::GameLogic>()->States = Ref<foundation::GameStateHandler>(states);
  Joystick* j = MakeJoystick();
  auto* inputs = engine().CreateGameObject("Inputs")->AddComponent<GameInputs>();
  inputs->Joystick = Ref<Joystick>(j);
  std::vector<Vec2> moves;
  GameInputs::Move.AddListener(Action<Vec2>([&moves](Vec2 d) { moves.push_back(d); }));
  Frames(1);
  foundation::EventManager::Invoke(foundation::GameStatesEM::StartGame);

  Pointer(PointerPhase::Down, kCentre);
  Pointer(PointerPhase::Move, kCentre + Vec2(0.f, 300.f));
  EXPECT_NEAR(moves.back().y, 1.f, 1e-4f);
  foundation::EventManager::Invoke(foundation::MainEnumEvent::Pause);
  Frames(2);
  EXPECT_EQ(moves.back(), Vec2(0.f)) << "paused";
  // The same event toggles the pause, so the second one resumes. No pointer event is sent in
  // between, which means the stick has kept its direction while the published one was zero.
  foundation::EventManager::Invoke(foundation::MainEnumEvent::Pause);
  Frames(1);
  EXPECT_NEAR(moves.back().y, 1.f, 1e-4f) << "resumed with the stick still held";
  foundation::LevelManager::ResetStatics();
  ui::GameLogic::ResetStatics();
}

TEST_F(JoystickTest, ZeroSizeBackgroundGivesNoInput) {
  // A background of zero size has a radius of 0, by which an offset cannot be divided. A NaN in
  // the direction or the handle position would fail these checks, since it compares unequal to
  // everything.
  Joystick* j = MakeJoystick(Vec2(0.f));
  Frames(1);
  DragTo(j, Vec2(40.f, 40.f));
  EXPECT_EQ(j->Direction(), Vec2(0.f));
  EXPECT_EQ(j->handle->anchoredPosition(), Vec2(0.f));
}

TEST_F(JoystickTest, JoystickOutsideCanvasLogsAndIgnoresDrags) {
  // Called before the frame that logs, because the error is a wanted result of this test.
  ExpectErrors();
  Joystick* j = MakeJoystick(Vec2(200.f), false);
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The Joystick is not placed inside a canvas"));
  DragTo(j, Vec2(40.f, 40.f));
  EXPECT_EQ(j->Direction(), Vec2(0.f));
  PointerEventData e;
  // Press and release must also get through without a canvas, and the check after them shows that
  // the component has not switched itself off.
  j->OnPointerDown(e);
  j->OnPointerUp(e);
  EXPECT_TRUE(j->isActiveAndEnabled()) << "keeps running";
}

}  // namespace
