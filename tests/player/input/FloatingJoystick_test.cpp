/*
 * Drives the floating and the fixed joystick with pointer events and checks where the base ends
 * up, which direction comes out and how far the handle moves. MakeJoystick builds the rig, Pointer
 * sends one event and steps a frame, and BaseCentre reads the result back in screen pixels. The
 * numbers rely on a canvas scale of 1, which makes layout units and pointer pixels
 * interchangeable.
 */
#include "player/input/FloatingJoystick.h"

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/input/GameInputs.h"
#include "support/SceneFixture.h"

using namespace platform;
using player::FixedJoystick;
using player::FloatingJoystick;
using player::GameInputs;
using player::Joystick;

namespace {

// The game scene's layout at the 1080x1920 reference (canvas scale 1): the joystick's area is the
// bottom third of the screen, the base (300 px across, so a radius of 150) rests at (540, 380).
constexpr float kThird = 640.f;
// 540 is half the 1080 reference width and comes from the base's 0.5 anchor; 380 is its anchored
// height above the bottom edge of the area.
constexpr Vec2 kRest{540.f, 380.f};
constexpr float kRadius = 150.f;

class FloatingJoystickTest : public testing_support::SceneTest {
 protected:
  // Statics outlive a test, so they are cleared on both sides: leftovers from an earlier test do
  // not reach this one, and this one leaves none behind.
  FloatingJoystickTest() { GameInputs::ResetStatics(); }
  ~FloatingJoystickTest() override { GameInputs::ResetStatics(); }

  // The cast is unchecked, so pass only objects whose transform really is a RectTransform, as
  // those made by UI::CreateObject here are.
  static RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

  // Builds a canvas, the touch area, the base and the handle, and steps one frame so the caller
  // gets a stick that has already started. The layout does not depend on T, which lets one test
  // compare both kinds of stick with the same touch points.
  template <class T>
  T* MakeJoystick() {
    GameObject* canvasGo = UI::CreateObject("Controls");
    canvasGo->AddComponent<Canvas>();
    GameObject* area = UI::CreateObject("Joystick", canvasGo->transform());
    // Anchors from x 0 to 1 at y 0 with a size delta of (0, 640) give a strip as wide as the
    // canvas and 640 high. The pivot on its lower edge keeps it standing on the bottom of the
    // screen.
    Rect(area)->SetAnchors(Vec2(0.f), Vec2(1.f, 0.f));
    Rect(area)->SetPivot(Vec2(0.5f, 0.f));
    Rect(area)->SetSizeDelta(Vec2(0.f, kThird));
    area->AddComponent<Image>();
    auto* stick = area->AddComponent<T>();
    GameObject* bg = UI::CreateObject("Background", area->transform());
    Rect(bg)->SetAnchors(Vec2(0.5f, 0.f), Vec2(0.5f, 0.f));
    Rect(bg)->SetAnchoredPosition(Vec2(0.f, kRest.y));
    Rect(bg)->SetSizeDelta(Vec2(2.f * kRadius));
    bg->AddComponent<Image>();
    GameObject* knob = UI::CreateObject("Handle", bg->transform());
    Rect(knob)->SetSizeDelta(Vec2(120.f));
    knob->AddComponent<Image>();
    // Both references must be set before the frame below, because the stick's start works on these
    // rectangles.
    stick->background = Ref<RectTransform>(Rect(bg));
    stick->handle = Ref<RectTransform>(Rect(knob));
    Frames(1);
    return stick;
  }

  void Pointer(PointerPhase phase, Vec2 position, int id = 0) {
    InputSystem::Of(engine()).Push(PointerEvent{phase, id, position});
    Frames(1);
  }

  // Taken from the screen rectangle rather than the anchored position, so it compares directly
  // with a touch point whatever the base's anchors and pivot are.
  static Vec2 BaseCentre(Joystick* stick) { return stick->background->ScreenRect().center(); }
};

// The tolerance absorbs float rounding in layout and division. Values that a reset must bring to
// exactly zero are compared with EXPECT_EQ in the tests instead.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(FloatingJoystickTest, TouchDownAnywhereInTheBottomThirdBringsTheBaseThere) {
  FloatingJoystick* stick = MakeJoystick<FloatingJoystick>();
  ExpectNear(BaseCentre(stick), kRest, "at rest before any touch");
  // The points include the rest point itself, where the base has nowhere to go, and y = 639, one
  // pixel below the area's top edge.
  const Vec2 points[] = {{60.f, 40.f}, {540.f, 380.f}, {1000.f, 120.f}, {300.f, 600.f}, {900.f, kThird - 1.f}};
  for (Vec2 p : points) {
    SCOPED_TRACE(testing::Message() << "touch at " << p.x << ", " << p.y);
    Pointer(PointerPhase::Down, p);
    ExpectNear(BaseCentre(stick), p, "the base's centre is under the finger");
    EXPECT_EQ(stick->Direction(), Vec2(0.f)) << "a press alone gives no input";
    EXPECT_EQ(stick->handle->anchoredPosition(), Vec2(0.f));
    Frames(3);
    ExpectNear(BaseCentre(stick), p, "it stays there while the finger is down");
    Pointer(PointerPhase::Up, p);
    ExpectNear(BaseCentre(stick), kRest, "release puts the base back at rest");
  }
}

TEST_F(FloatingJoystickTest, ATouchAboveTheBottomThirdDoesNothing) {
  FloatingJoystick* stick = MakeJoystick<FloatingJoystick>();
  // The first point, y = 641, lies one pixel past the edge that the 639 above stays under. The
  // move by a whole radius would give full deflection if the press had been taken, so a zero
  // direction shows that it was not.
  for (Vec2 p : {Vec2(540.f, kThird + 1.f), Vec2(200.f, 1200.f), Vec2(1000.f, 1900.f)}) {
    SCOPED_TRACE(testing::Message() << "touch at " << p.x << ", " << p.y);
    Pointer(PointerPhase::Down, p);
    Pointer(PointerPhase::Move, p + Vec2(kRadius, 0.f));
    ExpectNear(BaseCentre(stick), kRest, "the base does not move");
    EXPECT_EQ(stick->Direction(), Vec2(0.f)) << "and nothing steers";
    Pointer(PointerPhase::Up, p + Vec2(kRadius, 0.f));
  }
}

// The same gestures on both kinds: the floating stick measures from where the finger landed, the
// fixed one from where its base was placed.
TEST_F(FloatingJoystickTest, TheDragIsMeasuredFromTheTouchDownPointAndReleaseResets) {
  struct Case {
    const char* what;
    bool floating;
    Vec2 down, drag, expected;
  };
  // The first case gives (275 - 200) / 150 = 0.5. The second drags by (-300, -400), 500 px long
  // and so beyond the radius, and is normalised to (-0.6, -0.8). The fixed stick ignores the
  // landing point (200, 150): (420, 290) minus (540, 380) is (-120, -90), and divided by 150 that
  // is (-0.8, -0.6).
  const Case cases[] = {
      {"floating, half the radius right", true, {200, 150}, {275, 150}, {0.5f, 0}},
      {"floating, full deflection down-left", true, {900, 500}, {900 - 300, 500 - 400}, {-0.6f, -0.8f}},
      {"floating, up from the rest point", true, kRest, kRest + Vec2(0, 75), {0, 0.5f}},
      {"fixed, measured from its placed centre", false, {200, 150}, {420, 290}, {-0.8f, -0.6f}},
      {"fixed, from its centre", false, kRest, kRest + Vec2(0, 75), {0, 0.5f}},
  };
  auto* floating = MakeJoystick<FloatingJoystick>();
  auto* fixed = MakeJoystick<FixedJoystick>();
  // Both sticks cover the same strip of the screen, so just the one under test is active;
  // otherwise the other could take its touches.
  floating->gameObject()->SetActive(false);
  fixed->gameObject()->SetActive(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cast gives the two branches a common type, as pointers to the two sibling classes do not
    // convert to each other.
    Joystick* stick = c.floating ? static_cast<Joystick*>(floating) : fixed;
    stick->gameObject()->SetActive(true);
    Frames(1);
    Pointer(PointerPhase::Down, c.down);
    Pointer(PointerPhase::Move, c.drag);
    ExpectNear(stick->Direction(), c.expected, "direction");
    ExpectNear(stick->handle->anchoredPosition(), c.expected * kRadius, "the handle follows within the radius");
    Pointer(PointerPhase::Up, c.drag);
    EXPECT_EQ(stick->Direction(), Vec2(0.f));
    EXPECT_EQ(stick->handle->anchoredPosition(), Vec2(0.f));
    ExpectNear(BaseCentre(stick), kRest, "the base is at rest after the release");
    stick->gameObject()->SetActive(false);
  }
}

TEST_F(FloatingJoystickTest, ASecondFingerNeitherMovesTheBaseNorSteers) {
  FloatingJoystick* stick = MakeJoystick<FloatingJoystick>();
  Pointer(PointerPhase::Down, {300.f, 300.f}, 1);
  Pointer(PointerPhase::Move, {375.f, 300.f}, 1);
  // Finger 2 lands inside the area and then moves 300 px up, which would be full deflection if it
  // were followed. Finger 1 holds (375 - 300) / 150 = 0.5 to the right all the while.
  Pointer(PointerPhase::Down, {800.f, 100.f}, 2);
  Pointer(PointerPhase::Move, {800.f, 400.f}, 2);
  ExpectNear(BaseCentre(stick), {300.f, 300.f}, "the first finger keeps the base");
  ExpectNear(stick->Direction(), {0.5f, 0.f}, "and the steering");
  Pointer(PointerPhase::Up, {800.f, 400.f}, 2);
  ExpectNear(stick->Direction(), {0.5f, 0.f}, "lifting the other finger changes nothing");
  Pointer(PointerPhase::Up, {375.f, 300.f}, 1);
  ExpectNear(BaseCentre(stick), kRest, "the first finger's release resets");
  EXPECT_EQ(stick->Direction(), Vec2(0.f));
}

// Switched off while a finger is down, it hears no release: it lets go at once and takes the
// next finger when it is back.
TEST_F(FloatingJoystickTest, SwitchedOffWhileHeldItLetsGoAndTakesTheNextFinger) {
  FloatingJoystick* stick = MakeJoystick<FloatingJoystick>();
  Pointer(PointerPhase::Down, {300.f, 300.f}, 1);
  Pointer(PointerPhase::Move, {375.f, 300.f}, 1);
  // No frame runs between this call and the two checks, so the reset has to happen within the
  // deactivation itself.
  stick->gameObject()->SetActive(false);
  EXPECT_EQ(stick->Direction(), Vec2(0.f));
  ExpectNear(BaseCentre(stick), kRest, "back at rest");
  // Finger 1 lifts while the stick is inactive, so the press that follows the reactivation comes
  // from finger 2 alone.
  Pointer(PointerPhase::Up, {375.f, 300.f}, 1);
  stick->gameObject()->SetActive(true);
  Frames(1);
  Pointer(PointerPhase::Down, {700.f, 200.f}, 2);
  ExpectNear(BaseCentre(stick), {700.f, 200.f}, "the next finger brings the base");
  // (125 - 200) / 150 = -0.5, measured from where finger 2 landed and not from finger 1's old
  // point.
  Pointer(PointerPhase::Move, {700.f, 125.f}, 2);
  ExpectNear(stick->Direction(), {0.f, -0.5f}, "and steers");
}

}  // namespace
