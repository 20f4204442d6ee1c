/*
 * Checks how CameraBrain picks one of the enabled virtual cameras and brings the real Camera to it
 * over simulated frames. Priority decides, then the most recent enabling; a change of the live
 * camera is blended unless blendTime is 0. The live camera's position comes from its own transform
 * or from its Follow target plus a damped offset, which an extension may then adjust. The brain
 * does its work during a frame, so the tests change the scene, run Frames and only then read the
 * Camera.
 */
#include "platform/camera/CameraBrain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraExtension.h"
#include "platform/time/Time.h"
#include "support/SceneFixture.h"

using platform::Vec3;
using platform::VirtualCamera;

namespace {

// Extension for the tests that overwrites the height after the body position has been worked out
// and leaves x and z alone, so its effect is easy to tell from that of the follow offset.
class PinHeight : public platform::VirtualCameraExtension {
  PT_REFLECT(tests, PinHeight)

 public:
  float height = 10.f;
  void PostBody(VirtualCamera&, Vec3& position, float) override { position.y = height; }
};

class CameraBrainTest : public testing_support::SceneTest {
 protected:
  CameraBrainTest() {
    // Screen state is static, and the look-at test counts on the size that holds after this reset.
    platform::Screen::ResetStatics();
    platform::GameObject* go = engine().CreateGameObject("Main Camera");
    go->tag = "MainCamera";
    camera = go->AddComponent<platform::Camera>();
    brain = go->AddComponent<platform::CameraBrain>();
  }

  // The camera is enabled as soon as it is added, so among equal priorities the order of the
  // MakeVcam calls is the order of enabling. The priority is set afterwards, which is soon enough
  // because no frame runs in between.
  VirtualCamera* MakeVcam(const char* name, Vec3 position, int priority) {
    platform::GameObject* go = engine().CreateGameObject(name);
    go->transform()->SetPosition(position);
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    return v;
  }
  Vec3 CameraPosition() const { return camera->transform()->position(); }

  platform::Camera* camera = nullptr;
  platform::CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, HighestPriorityIsLiveAndTiesGoToTheLastEnabled) {
  VirtualCamera* low = MakeVcam("Low", Vec3(1, 0, 0), 5);
  VirtualCamera* high = MakeVcam("High", Vec3(2, 0, 0), 20);
  VirtualCamera* tie = MakeVcam("Tie", Vec3(3, 0, 0), 20);
  brain->blendTime = 0.f;
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), tie);
  high->SetEnabled(false);
  high->SetEnabled(true);  // re-enabled: now the most recent of the two
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), high);
  EXPECT_EQ(CameraPosition(), Vec3(2, 0, 0));
  // Covers both ways for a camera to drop out: its object is deactivated, or the component alone
  // is disabled.
  high->gameObject()->SetActive(false);
  tie->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), low);
  EXPECT_EQ(CameraPosition(), Vec3(1, 0, 0));
}

TEST_F(CameraBrainTest, ChangeOfLiveCameraBlendsWithEaseInOut) {
  VirtualCamera* a = MakeVcam("A", Vec3(0, 0, 0), 10);
  a->fieldOfView = 40.f;
  Frames(1, 0.1f);  // the first live camera is a cut
  EXPECT_EQ(CameraPosition(), Vec3(0, 0, 0));
  EXPECT_FALSE(brain->IsBlending());
  VirtualCamera* b = MakeVcam("B", Vec3(10, 0, 0), 20);
  b->fieldOfView = 80.f;
  Frames(1, 0.1f);  // the switch frame: blend at 0
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_NEAR(CameraPosition().x, 0.f, 1e-5f);
  Frames(5, 0.1f);  // a quarter of the 2 s blend: smoothstep(0.25) = 0.15625, not 0.25
  EXPECT_NEAR(CameraPosition().x, 1.5625f, 1e-3f);
  Frames(5, 0.1f);  // halfway
  EXPECT_NEAR(CameraPosition().x, 5.f, 1e-3f);
  // Halfway, smoothstep(0.5) is 0.5, so the field of view is midway between 40 and 80. It blends
  // along with the position.
  EXPECT_NEAR(camera->fieldOfView, 60.f, 1e-3f);
  // With the ten frames above this makes the full 2 s, so the blend is over and B's values hold
  // exactly.
  Frames(10, 0.1f);
  EXPECT_NEAR(CameraPosition().x, 10.f, 1e-4f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80.f);
}

TEST_F(CameraBrainTest, InterruptedBlendStartsFromTheMixReached) {
  MakeVcam("A", Vec3(0, 0, 0), 10);
  Frames(1, 0.1f);
  VirtualCamera* b = MakeVcam("B", Vec3(10, 0, 0), 20);
  // The first frame starts the blend at 0 and the other ten add 1 s of its 2 s.
  Frames(11, 0.1f);  // halfway to B: x = 5
  ASSERT_NEAR(CameraPosition().x, 5.f, 1e-3f);
  b->SetEnabled(false);  // back to A, from where the camera is
  Frames(1, 0.1f);
  EXPECT_NEAR(CameraPosition().x, 5.f, 1e-3f);
  // Halfway through a new blend from 5 to 0. Had it started from B's own position, x would be 10
  // on the switch frame and 5 here.
  Frames(10, 0.1f);
  EXPECT_NEAR(CameraPosition().x, 2.5f, 1e-3f);
}

TEST_F(CameraBrainTest, FollowDampingConvergesAtAnyFrameRate) {
  brain->blendTime = 0.f;  // each round's new camera is a cut
  // One second is 60, 20 or 4 frames at these steps. The result must be the same for all three,
  // which a fixed fraction per frame would not give.
  for (float dt : {1.f / 60.f, 1.f / 20.f, 0.25f}) {
    platform::GameObject* target = engine().CreateGameObject("Target");
    VirtualCamera* v = MakeVcam("Follower", Vec3(0, 0, 0), 10);
    v->Follow = target->transform();
    v->offset = Vec3(0, 5, -10);
    v->damping = Vec3(1.f, 0.f, 2.f);
    Frames(1, dt);
    EXPECT_EQ(CameraPosition(), Vec3(0, 5, -10)) << "snaps on the first frame";
    target->transform()->SetPosition(Vec3(10, 10, 10));
    // Rounding keeps 1 / dt from losing a frame when the float division lands just below a whole
    // number.
    Frames(static_cast<int>(std::lround(1.f / dt)), dt);  // one second
    const Vec3 p = CameraPosition();
    // The part of the gap left after t seconds is 0.01^(t / damping). Both gaps are 10: x goes
    // from 0 to 10, and z from -10 to 10 - 10 = 0. After 1 s, damping 1 leaves 0.01 * 10 = 0.1 and
    // damping 2 leaves 0.1 * 10 = 1.
    EXPECT_NEAR(p.x, 10.f - 0.1f, 2e-3f) << dt;        // damping 1 s: 1% of the gap left
    EXPECT_FLOAT_EQ(p.y, 15.f) << dt;                  // damping 0: rigid
    EXPECT_NEAR(p.z, 0.f - 10.f * 0.1f, 2e-3f) << dt;  // damping 2 s: 10% left after 1 s
    Frames(static_cast<int>(std::lround(9.f / dt)), dt);
    EXPECT_NEAR(CameraPosition().x, 10.f, 1e-3f);
    EXPECT_NEAR(CameraPosition().z, 0.f, 1e-3f);
    // Removed at once, so the next round's camera and target start with nothing left over from
    // this one.
    engine().DestroyImmediate(target);
    engine().DestroyImmediate(v->gameObject());
  }
}

TEST_F(CameraBrainTest, LookAtAimsTheCameraAtItsTarget) {
  platform::GameObject* target = engine().CreateGameObject("Target");
  target->transform()->SetPosition(Vec3(3, 1, 4));
  VirtualCamera* v = MakeVcam("Aimer", Vec3(-5, 8, -6), 10);
  v->LookAt = target->transform();
  Frames(1);
  // A target the camera looks straight at projects to the middle of the screen, which is 540, 960
  // for 1080 x 1920. A positive z means that it lies in front of the camera and not behind it.
  const Vec3 screen = camera->WorldToScreenPoint(target->transform()->position());
  EXPECT_NEAR(screen.x, 540.f, 0.05f);
  EXPECT_NEAR(screen.y, 960.f, 0.05f);
  EXPECT_GT(screen.z, 0.f);
}

TEST_F(CameraBrainTest, TargetOffsetSpaceTurnsWithTheTarget) {
  platform::GameObject* target = engine().CreateGameObject("Target");
  target->transform()->SetEulerAngles(Vec3(0, 90, 0));  // its back (-Z) is world -X
  VirtualCamera* v = MakeVcam("Behind", Vec3(0, 0, 0), 10);
  v->Follow = target->transform();
  v->offset = Vec3(0, 2, -10);
  // The offset is turned by the target's rotation before it is added: with a yaw of 90 degrees,
  // (0, 2, -10) becomes (-10, 2, 0).
  v->offsetSpace = platform::FollowOffsetSpace::Target;
  Frames(1);
  const Vec3 p = CameraPosition();
  EXPECT_NEAR(p.x, -10.f, 1e-4f);
  EXPECT_NEAR(p.y, 2.f, 1e-4f);
  EXPECT_NEAR(p.z, 0.f, 1e-4f);
}

TEST_F(CameraBrainTest, ExtensionAdjustsTheBodyAndWarpSkipsDamping) {
  platform::GameObject* target = engine().CreateGameObject("Target");
  VirtualCamera* v = MakeVcam("Follower", Vec3(0, 0, 0), 10);
  v->Follow = target->transform();
  v->offset = Vec3(0, 3, -5);
  auto* pin = v->gameObject()->AddComponent<PinHeight>();
  Frames(1);
  // The offset alone would give a height of 3; the extension raises it to 10 and keeps the z of
  // -5.
  EXPECT_EQ(CameraPosition(), Vec3(0, 10, -5));
  pin->SetEnabled(false);
  // With the extension off the height has to come back from 10 to 3. The 60 frames and the wide
  // tolerance leave room for damping on the way.
  Frames(60);
  EXPECT_NEAR(CameraPosition().y, 3.f, 0.1f);
  target->transform()->SetPosition(Vec3(20, 0, 0));
  // Reports the same shift the target has just made, so the camera moves with it in one step.
  // Without this call the move would count as ordinary motion and be damped.
  v->OnTargetObjectWarped(target->transform(), Vec3(20, 0, 0));
  Frames(1);
  EXPECT_NEAR(CameraPosition().x, 20.f, 1e-4f);
}

}  // namespace
