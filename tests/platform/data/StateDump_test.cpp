#include "platform/data/StateDump.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/data/Json.h"
#include "platform/scene/SceneManager.h"
#include "support/SceneFixture.h"

using platform::Json;
using platform::Mat4;
using platform::Vec3;

namespace {

// The Transform entry of the object at `path` in a dump, or null.
const Json* TransformAt(const Json& dump, const std::string& path) {
  const Json* found = nullptr;
  auto walk = [&](auto&& self, const Json& object) -> void {
    if (object["path"] == path) found = &object["components"][0];
    for (const auto& child : object["children"]) self(self, child);
  };
  for (const auto& o : dump["objects"]) walk(walk, o);
  return found;
}

Vec3 Read(const Json& v) { return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>()); }

// Rotation matrix of Euler degrees applied Z, then X, then Y, as scene files write them.
Mat4 Rotation(Vec3 degrees) {
  Mat4 m(1.f);
  m = glm::rotate(m, glm::radians(degrees.y), Vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(degrees.x), Vec3(1, 0, 0));
  return glm::rotate(m, glm::radians(degrees.z), Vec3(0, 0, 1));
}

Mat4 Local(Vec3 position, Vec3 degrees, Vec3 scale) {
  return glm::translate(Mat4(1.f), position) * Rotation(degrees) * glm::scale(Mat4(1.f), scale);
}

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_LT(glm::length(actual - expected), 1e-4f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// Euler angles have more than one spelling (-35 or 325): compare the rotations they stand for.
void ExpectRotation(const Json& euler, const Mat4& expected, const char* what) {
  const Mat4 actual = Rotation(Read(euler));
  for (int axis = 0; axis < 3; ++axis) ExpectNear(Vec3(actual[axis]), Vec3(expected[axis]), what);
}

using StateDumpTest = testing_support::SceneTest;

// tests/data/content/Scenes/NestedPoses.json: Base (moved, turned, scaled 2) > Arm (moved,
// tilted, squashed) > Hand (moved, turned twice), and a root beside them.
TEST_F(StateDumpTest, WorldPoseOfEveryObjectIsItsParentsComposedWithItsOwn) {
  ASSERT_TRUE(platform::SceneManager::LoadScene("NestedPoses"));
  Frames(1);
  const Json dump = platform::DumpState(engine());

  const Mat4 base = Local(Vec3(2, 1, -3), Vec3(0, 90, 0), Vec3(2));
  const Mat4 arm = Local(Vec3(1, 0.5f, 0), Vec3(30, 0, 0), Vec3(1, 0.5f, 1));
  const Mat4 hand = Local(Vec3(0, 2, 1), Vec3(0, 20, 45), Vec3(1));
  struct Case {
    const char* path;
    Vec3 localPosition, localRotation;
    Mat4 world;     // the composed matrix
    Mat4 rotation;  // the composed rotations alone
  } cases[] = {
      {"Base", Vec3(2, 1, -3), Vec3(0, 90, 0), base, Rotation(Vec3(0, 90, 0))},
      {"Base/Arm", Vec3(1, 0.5f, 0), Vec3(30, 0, 0), base * arm, Rotation(Vec3(0, 90, 0)) * Rotation(Vec3(30, 0, 0))},
      {"Base/Arm/Hand", Vec3(0, 2, 1), Vec3(0, 20, 45), base * arm * hand,
       Rotation(Vec3(0, 90, 0)) * Rotation(Vec3(30, 0, 0)) * Rotation(Vec3(0, 20, 45))},
      {"Loose", Vec3(-4, 0, 7), Vec3(10, -35, 5), Local(Vec3(-4, 0, 7), Vec3(10, -35, 5), Vec3(1)),
       Rotation(Vec3(10, -35, 5))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Json* t = TransformAt(dump, c.path);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ((*t)["type"], "Transform");
    // The local values stay as they were written.
    ExpectNear(Read((*t)["position"]), c.localPosition, "position");
    ExpectRotation((*t)["rotation"], Rotation(c.localRotation), "rotation");
    ExpectNear(Read((*t)["worldPosition"]), Vec3(c.world[3]), "worldPosition");
    ExpectRotation((*t)["worldRotation"], c.rotation, "worldRotation");
  }
}

}  // namespace
