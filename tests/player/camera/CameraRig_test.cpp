#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "player/camera/CameraHolder.h"
#include "player/camera/CameraManager.h"
#include "player/camera/CameraMover.h"
#include "player/camera/CameraStateSwitcher.h"
#include "support/SceneFixture.h"

namespace {

using platform::Vec3;
using player::CameraManager;

constexpr int kKeyE = platform::KeyCode::FromChar('e');
constexpr int kKeyQ = platform::KeyCode::FromChar('q');
const Vec3 kTarget{3.f, 0.f, 4.f};

// tests/data/content/Scenes/CameraRig.json: a rig following a standing target with the states
// Near (its first), Far and Wide, and a virtual camera follow beside it.
class CameraRigTest : public testing_support::SceneTest {
 protected:
  void Load(const std::string& scene, float dt) {
    ASSERT_TRUE(platform::SceneManager::LoadScene(scene));
    Frames(2, dt);
    ASSERT_NE(Manager(), nullptr);
  }
  CameraManager* Manager() { return CameraManager::Instance(); }
  player::CameraStateSwitcher* States() { return Manager()->States(); }
  platform::Camera* MainCamera() { return Manager()->Holder()->Main(); }
  Vec3 CameraPosition() { return MainCamera()->transform()->position(); }
  std::string StateName() { return States()->State() ? States()->State()->name : ""; }
  // A key press lasting one frame, as the window reports it.
  void Press(int key, float dt) {
    platform::InputSystem::Of(engine()).PushKey(key, true);
    Frames(1, dt);
    platform::InputSystem::Of(engine()).PushKey(key, false);
  }
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Far: offset (0, 20, -14), field of view 75, a change of 1 s. The glide is the same at any frame
// rate halfway, and arrives exactly when the transition time is over.
TEST_F(CameraRigTest, ReachesTheStatesOffsetAndFieldOfViewWithinItsTransitionTimeAtAnyFrameRate) {
  std::vector<Vec3> halfway;
  for (int fps : {30, 60, 144}) {
    SCOPED_TRACE(fps);
    const float dt = 1.f / static_cast<float>(fps);
    Load("CameraRig", dt);
    EXPECT_EQ(StateName(), "Near");
    ExpectNear(CameraPosition(), kTarget + Vec3(0.f, 10.f, -8.f), 1e-4f);
    EXPECT_FLOAT_EQ(MainCamera()->fieldOfView, 60.f) << "the first state is taken at once";

    Press(kKeyE, dt);  // the change starts and takes its first step in this frame
    EXPECT_EQ(StateName(), "Far");
    Frames(fps / 2 - 1, dt);
    halfway.push_back(CameraPosition());
    EXPECT_NEAR(MainCamera()->fieldOfView, 67.5f, 0.01f) << "eased: half the way at half the time";
    Frames(fps / 2, dt);
    ExpectNear(CameraPosition(), kTarget + Vec3(0.f, 20.f, -14.f), 1e-3f);
    EXPECT_FLOAT_EQ(MainCamera()->fieldOfView, 75.f);
    EXPECT_FALSE(States()->IsTransitioning());
  }
  for (const Vec3& p : halfway) ExpectNear(p, halfway.front(), 1e-3f);
}

TEST_F(CameraRigTest, DebugKeysStepThroughTheStatesAndWrapBothWays) {
  Load("CameraRig", 1.f / 60.f);
  const std::vector<std::pair<int, std::string>> presses = {{kKeyQ, "Wide"}, {kKeyE, "Near"}, {kKeyE, "Far"},
                                                            {kKeyE, "Wide"}, {kKeyE, "Near"}, {kKeyQ, "Wide"}};
  for (const auto& [key, expected] : presses) {
    Press(key, 1.f / 60.f);
    Frames(1);
    EXPECT_EQ(StateName(), expected);
  }
}

// Far (from Near) interrupted halfway by Wide: the camera goes on from where it is, no jump.
TEST_F(CameraRigTest, AChangeDuringAChangeStartsFromTheValuesReachedSoFar) {
  Load("CameraRig", 1.f / 60.f);
  Press(kKeyE, 1.f / 60.f);
  Frames(29);
  const Vec3 before = CameraPosition();
  const float fovBefore = MainCamera()->fieldOfView;
  Press(kKeyE, 1.f / 60.f);
  EXPECT_EQ(StateName(), "Wide");
  EXPECT_LT(glm::length(CameraPosition() - before), 0.05f);
  EXPECT_NEAR(MainCamera()->fieldOfView, fovBefore, 0.1f);
  Frames(30);
  ExpectNear(CameraPosition(), kTarget + Vec3(4.f, 6.f, -3.f), 1e-3f);
  EXPECT_FLOAT_EQ(MainCamera()->fieldOfView, 50.f);
}

// While the rig drives its camera, the brain on that camera is off: the virtual camera (which
// wants the target + (0, 3, -3)) does not pull the camera away from the rig.
TEST_F(CameraRigTest, OnlyTheRigMovesItsCamera) {
  Load("CameraRig", 1.f / 60.f);
  Frames(10);
  EXPECT_FALSE(MainCamera()->GetComponent<platform::CameraBrain>()->enabled());
  EXPECT_EQ(Manager()->FollowCamera()->Follow.Get(), engine().Find("Target")->transform());
  ExpectNear(CameraPosition(), kTarget + Vec3(0.f, 10.f, -8.f), 1e-4f);
  ExpectNear(CameraPosition(), Manager()->transform()->position(), 1e-5f);
}

// The rig's mover is limited to x and z: it keeps its own height instead of being pulled to 0.
TEST_F(CameraRigTest, AnAxisLeftOutKeepsItsCoordinate) {
  Load("CameraRigFlat", 1.f / 60.f);
  Frames(60);
  ExpectNear(Manager()->transform()->position(), Vec3(kTarget.x, 7.f, kTarget.z - 8.f), 1e-4f);
}

// Smoothing is a share of the gap per 1/60 s, composed over any cut of the time.
TEST(CameraMoverSmoothing, IsTheSameShareAtEveryFrameRate) {
  EXPECT_NEAR(player::CameraMover::SmoothFraction(0.125f, 1.f / 60.f), 0.125f, 1e-6f);
  for (int fps : {30, 60, 144}) {
    const float step = player::CameraMover::SmoothFraction(0.125f, 1.f / static_cast<float>(fps));
    EXPECT_NEAR(std::pow(1.f - step, static_cast<float>(fps)), std::pow(0.875f, 60.f), 1e-5f) << fps;
  }
  EXPECT_FLOAT_EQ(player::CameraMover::SmoothFraction(1.f, 0.01f), 1.f);
  EXPECT_FLOAT_EQ(player::CameraMover::SmoothFraction(0.5f, 0.f), 0.f);
}

}  // namespace
