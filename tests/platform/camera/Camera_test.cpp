/*
 * Checks how a camera maps world points to screen and viewport positions and back, and which
 * camera is reported as the main one. The expected values are worked out by hand from the pose,
 * the field of view and the screen size. Screen positions are pixels with y growing upwards,
 * viewport positions run from 0 to 1, and z holds the depth along the camera's forward axis in
 * both. The screen size is static state that outlives a test, so the fixture resets it on both
 * sides of each one.
 */
#include "platform/camera/Camera.h"

#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "support/SceneFixture.h"

using platform::Camera;
using platform::Vec3;

namespace {

class CameraTest : public testing_support::SceneTest {
 protected:
  // Without the reset, the 1000 by 500 size set by the aspect test could reach the tests that
  // expect the centre at (540, 960), half of the default 1080 by 1920.
  CameraTest() { platform::Screen::ResetStatics(); }
  ~CameraTest() override { platform::Screen::ResetStatics(); }

  Camera* MakeCamera(const char* name, const char* tag = "MainCamera") {
    platform::GameObject* go = engine().CreateGameObject(name);
    go->tag = tag;
    return go->AddComponent<Camera>();
  }
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, PointStraightAheadLandsOnTheScreenCentre) {
  struct Pose {
    Vec3 position;
    Vec3 euler;
  };
  const Pose poses[] = {
      {{0, 0, 0}, {0, 0, 0}}, {{3, 10, -4}, {45, 0, 0}}, {{1, 2, 3}, {20, 135, 10}}, {{0, 0, 0}, {0, -90, 0}}};
  Camera* camera = MakeCamera("Cam");
  for (const Pose& p : poses) {
    camera->transform()->SetPosition(p.position);
    camera->transform()->SetEulerAngles(p.euler);
    // Seven units along forward must come back as z = 7 whatever the pose, since z is the depth
    // from the camera and not a world coordinate.
    const Vec3 ahead = p.position + camera->transform()->forward() * 7.f;
    ExpectNear(camera->WorldToScreenPoint(ahead), Vec3(540, 960, 7), 1e-2f, "ahead");
  }
}

TEST_F(CameraTest, ScreenAxesFollowTheLeftHandedConvention) {
  Camera* camera = MakeCamera("Cam");
  camera->transform()->SetEulerAngles(Vec3(0, 90, 0));  // looking along +X: its right is -Z
  // At depth 5 this point is one unit along -Z, so it must land right of x = 540 while y stays at
  // the centre.
  const Vec3 right = camera->WorldToScreenPoint(Vec3(5, 0, -1));
  const Vec3 up = camera->WorldToScreenPoint(Vec3(5, 1, 0));
  EXPECT_GT(right.x, 540.f);
  EXPECT_NEAR(right.y, 960.f, 1e-2f);
  EXPECT_GT(up.y, 960.f);
  EXPECT_NEAR(up.x, 540.f, 1e-2f);
}

TEST_F(CameraTest, FieldOfViewAndAspectPlaceTheFrustumEdges) {
  platform::Screen::SetSize(1000, 500);  // aspect 2
  Camera* camera = MakeCamera("Cam");
  camera->fieldOfView = 90.f;  // tan(45°) = 1: at depth d the top edge is at height d
  ExpectNear(camera->WorldToViewportPoint(Vec3(0, 4, 4)), Vec3(0.5f, 1.f, 4.f), 1e-4f, "top edge");
  // At depth 4 the half height is 4 and aspect 2 makes the half width 8, so x = -8 is the left
  // edge. For the corner below, depth 2 gives a half height of 2 and a half width of 4.
  ExpectNear(camera->WorldToViewportPoint(Vec3(-8, 0, 4)), Vec3(0.f, 0.5f, 4.f), 1e-4f, "left edge");
  ExpectNear(camera->ViewportToWorldPoint(Vec3(1, 1, 2)), Vec3(4, 2, 2), 1e-4f, "corner");
}

TEST_F(CameraTest, ScreenRayPassesThroughTheProjectedPoint) {
  Camera* camera = MakeCamera("Cam");
  camera->transform()->SetPosition(Vec3(2, 8, -6));
  camera->transform()->SetEulerAngles(Vec3(40, 20, 0));
  const Vec3 points[] = {{0, 0, 0}, {3, 1, 2}, {-4, 0, 5}};
  for (Vec3 p : points) {
    const Vec3 screen = camera->WorldToScreenPoint(p);
    ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f, "round trip");
    const platform::Ray ray = camera->ScreenPointToRay(platform::Vec2(screen));
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    // The direction has unit length, so this dot product is the distance along the ray to the
    // point nearest p. GetPoint returns p only if the ray really passes through it.
    const float along = glm::dot(p - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), p, 1e-3f, "ray");
    // The ray starts on the near clip plane, not at the camera position.
    EXPECT_NEAR(glm::dot(ray.origin - camera->transform()->position(), camera->transform()->forward()),
                camera->nearClipPlane, 1e-4f);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* ui = MakeCamera("UI", "Untagged");
  Camera* first = MakeCamera("First");
  Camera* second = MakeCamera("Second");
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  ui->gameObject()->tag = "MainCamera";  // the tag is read when asked
  EXPECT_EQ(Camera::main(), ui);
  // With this camera destroyed and the second one still inactive, re-enabling the first leaves it
  // as the one candidate.
  engine().DestroyImmediate(ui->gameObject());
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
}

}  // namespace
