/*
 * Checks how queued pointer and key events become the per-frame state that Input reports. Events
 * wait in a queue until a frame runs; that frame then updates touches, the mouse values that
 * follow pointer 0, and keys. Began, Ended and key edges last a single frame, so a touch or key
 * that changes faster than that is spread over several frames. The order of pushing events and
 * running frames is therefore what the tests are about.
 */
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/SceneFixture.h"

using namespace platform;

namespace {

class InputSystemTest : public testing_support::SceneTest {
 protected:
  InputSystem& input() { return InputSystem::Of(engine()); }
  // Queues the event without running a frame, so several calls in a row fall into the same input
  // step.
  void Pointer(PointerPhase phase, float x, float y, int id = 0) { input().Push(PointerEvent{phase, id, Vec2(x, y)}); }
};

TEST_F(InputSystemTest, TouchGoesThroughItsPhasesAcrossFrames) {
  Pointer(PointerPhase::Down, 100, 200);
  EXPECT_EQ(Input::touchCount(), 0) << "queued events wait for the next input step";
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vec2(100, 200));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Pointer(PointerPhase::Move, 110, 200);
  Pointer(PointerPhase::Move, 130, 250);  // moves within a frame combine
  Frames(1);
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vec2(130, 250));
  // The delta spans the whole frame, from (100, 200) to (130, 250), and not just the last move.
  // The press position stays where the finger went down.
  EXPECT_EQ(t.deltaPosition, Vec2(30, 50));
  EXPECT_EQ(t.pressPosition, Vec2(100, 200));

  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

  Pointer(PointerPhase::Up, 130, 250);
  Frames(1);
  // An ended touch can still be read for this one frame, though the button already counts as not
  // held.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // The mouse position outlives the touch, while asking for a touch that is gone throws.
  EXPECT_EQ(Input::mousePosition(), Vec3(130, 250, 0));
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputSystemTest, FastEventsAreSpreadSoEveryPhaseIsSeen) {
  // Down, move and up in one frame: each touch takes one step per frame, in order.
  Pointer(PointerPhase::Down, 10, 10);
  Pointer(PointerPhase::Move, 20, 10);
  Pointer(PointerPhase::Up, 20, 10);
  Pointer(PointerPhase::Down, 50, 50);  // the same finger again
  std::vector<TouchPhase> seen;
  std::vector<Vec2> positions;
  // Frames 1 to 3 show the first touch beginning, moving and ending. The second down has to wait
  // until frame 4, and with nothing left in the queue frame 5 reports the finger as stationary.
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1) << "frame " << i;
    seen.push_back(Input::GetTouch(0).phase);
    positions.push_back(Input::GetTouch(0).position);
  }
  EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Began,
                                           TouchPhase::Stationary}));
  EXPECT_EQ(positions, (std::vector<Vec2>{{10, 10}, {20, 10}, {20, 10}, {50, 50}, {50, 50}}));
}

TEST_F(InputSystemTest, FingersAreTrackedSeparately) {
  Pointer(PointerPhase::Down, 10, 10, 0);
  Pointer(PointerPhase::Down, 500, 900, 1);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  Pointer(PointerPhase::Up, 10, 10, 0);
  Pointer(PointerPhase::Move, 520, 900, 1);
  Frames(1);
  // FindTouch takes a finger id and GetTouch an index. Once finger 0 is gone, finger 1 moves to
  // index 0 but keeps its id.
  EXPECT_EQ(input().FindTouch(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(input().FindTouch(1)->phase, TouchPhase::Moved);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the mouse button follows pointer 0 only";
}

TEST_F(InputSystemTest, KeyEdgesLastOneFrame) {
  input().PushKey(KeyCode::Space, true);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));

  input().PushKey(KeyCode::Space, true);  // auto-repeat is not a new press
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));

  input().PushKey(KeyCode::Space, false);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

  // A tap inside one frame still shows as held for a frame, then released.
  input().PushKey(KeyCode::FromChar('W'), true);
  // 'W' and 'w' are the same key, because FromChar turns upper case into lower case.
  input().PushKey(KeyCode::FromChar('w'), false);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown('w'));
  EXPECT_FALSE(Input::GetKeyUp('w'));
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp('w'));
  EXPECT_FALSE(Input::GetKey('w'));
}

TEST_F(InputSystemTest, KeyCodesMatchTheNumbersDataUses) {
  // Pins the numeric values, so renumbering a constant fails here.
  EXPECT_EQ(KeyCode::Return, 13);
  EXPECT_EQ(KeyCode::Space, 32);
  EXPECT_EQ(KeyCode::UpArrow, 273);
  EXPECT_EQ(KeyCode::DownArrow, 274);
  EXPECT_EQ(KeyCode::RightArrow, 275);
  EXPECT_EQ(KeyCode::LeftArrow, 276);
  EXPECT_EQ(KeyCode::FromChar('Q'), 'q');
}

TEST_F(InputSystemTest, ScreenSizeDefaultsToPortraitReference) {
  EXPECT_EQ(Input::screenSize(), Vec2(1080, 1920));
  input().SetScreenSize(Vec2(540, 960));
  input().SetScreenSize(Vec2(0, 100));  // ignored
  // A size with one zero side is dropped as a whole: neither the 0 nor the 100 is taken over.
  EXPECT_EQ(Input::screenSize(), Vec2(540, 960));
}

TEST_F(InputSystemTest, HoverMovesOnlyTheMousePosition) {
  Pointer(PointerPhase::Move, 300, 400);
  Pointer(PointerPhase::Up, 300, 400);  // an up without a down is ignored
  Frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vec3(300, 400, 0));
}

}  // namespace

namespace {

// Phones track a handful of fingers: past ten, a new finger is ignored until it lifts, and the
// ten keep working.
TEST_F(InputSystemTest, AtMostTenFingersAreDownAndExtraOnesAreIgnoredUntilTheyLift) {
  InputSystemTest::Pointer(PointerPhase::Down, 1, 1, 0);
  Frames(1);
  // Finger 0 is already down, so fingers 1 to 9 take the nine free places and 10 to 399 are
  // ignored, though they arrive in the same frame.
  for (int id = 1; id < 400; ++id) Pointer(PointerPhase::Down, static_cast<float>(id), 5, id);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), static_cast<int>(InputSystem::MaxTouches));
  EXPECT_EQ(Input::GetTouch(9).fingerId, 9);

  // An ignored finger's moves and lift change nothing; a kept one moves.
  Pointer(PointerPhase::Move, 77, 77, 250);
  Pointer(PointerPhase::Move, 30, 40, 3);
  Frames(1);
  EXPECT_EQ(input().FindTouch(250), nullptr);
  EXPECT_EQ(input().FindTouch(3)->phase, TouchPhase::Moved);

  // Once fingers lift there is room again, but only for fingers that go down afterwards.
  Pointer(PointerPhase::Up, 1, 1, 0);
  // Finger 20 was among the ignored ones. Its lift ends that, so its next down counts as a new
  // touch.
  Pointer(PointerPhase::Up, 20, 5, 20);
  // The first frame shows finger 0 as ended and the second removes it, which leaves nine of the
  // ten.
  Frames(2);
  ASSERT_EQ(Input::touchCount(), 9);
  Pointer(PointerPhase::Move, 60, 60, 300);
  Pointer(PointerPhase::Down, 20, 5, 20);
  Frames(1);
  EXPECT_EQ(input().FindTouch(300), nullptr) << "still down since it was ignored";
  ASSERT_NE(input().FindTouch(20), nullptr);
  EXPECT_EQ(input().FindTouch(20)->phase, TouchPhase::Began);
}

}  // namespace
