#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "app/RunFixture.h"
#include "platform/data/Json.h"
#include "platform/math/Math.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::Vec2;

// An object of a state dump with the scale it has in the world (the product of its parents').
struct Found {
  const Json* object = nullptr;
  float scale = 1.f;
};

Found FindByPathEnd(const Json& dump, const std::string& end) {
  Found found;
  auto walk = [&](auto&& self, const Json& object, float scale) -> void {
    const Json& pose = object["components"][0];
    scale *= pose["scale"][0].get<float>();
    const std::string path = object["path"];
    if (!found.object && path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0)
      found = {&object, scale};
    for (const auto& child : object["children"]) self(self, child, scale);
  };
  for (const auto& o : dump["objects"]) walk(walk, o, 1.f);
  return found;
}

const Json* Component(const Json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

// Where the object stands on the ground, from the dump's world pose.
Vec2 Ground(const Json& object) {
  const Json& at = object["components"][0]["worldPosition"];
  return Vec2(at[0].get<float>(), at[2].get<float>());
}

// How far a point on the ground is from the footprint of the object's solid collider (an
// upright capsule or a box turned about the vertical), and the footprint's centre.
struct Footprint {
  Vec2 centre;
  float Distance(Vec2 p) const {
    if (radius > 0.f) return glm::length(p - centre) - radius;
    // Into the box's own axes: local +x lies at (cos, -sin) and local +z at (sin, cos).
    const Vec2 d = p - centre;
    const Vec2 local(d.x * std::cos(yaw) - d.y * std::sin(yaw), d.x * std::sin(yaw) + d.y * std::cos(yaw));
    const Vec2 outside = glm::max(glm::abs(local) - half, Vec2(0.f));
    return glm::length(outside);
  }
  float radius = 0.f;  // a capsule's
  Vec2 half{0.f};      // a box's half size
  float yaw = 0.f;     // radians
};

Footprint SolidOf(const Found& found) {
  const Json& object = *found.object;
  Footprint f;
  f.yaw = glm::radians(object["components"][0]["worldRotation"][1].get<float>());
  Vec2 centre(0.f);
  if (const Json* capsule = Component(object, "CapsuleCollider")) {
    f.radius = (*capsule)["radius"].get<float>() * found.scale;
    centre = Vec2((*capsule)["center"][0].get<float>(), (*capsule)["center"][2].get<float>()) * found.scale;
  } else if (const Json* box = Component(object, "BoxCollider")) {
    f.half = Vec2((*box)["size"][0].get<float>(), (*box)["size"][2].get<float>()) * (0.5f * found.scale);
    centre = Vec2((*box)["center"][0].get<float>(), (*box)["center"][2].get<float>()) * found.scale;
  }
  const Vec2 turned(centre.x * std::cos(f.yaw) + centre.y * std::sin(f.yaw),
                    -centre.x * std::sin(f.yaw) + centre.y * std::cos(f.yaw));
  f.centre = Ground(object) + turned;
  return f;
}

// The shipped town played by the real program: the terms accepted with a tap, then one finger
// on the joystick steering the character straight at a piece of scenery of district 1.
class SceneryTest : public app_test::RunTest {
 protected:
  static constexpr float kSpeed = 5.f;      // content/Configs/PlayerConfig.json
  static constexpr float kStickDown = 3.f;  // the first joystick touch closes the start popup and steers

  Json RunAndDump(const std::string& script, float seconds) {
    const fs::path scriptFile = _dir / "touches.json";
    std::ofstream(scriptFile) << script;
    const fs::path state = _dir / "state.json";
    fs::remove(state);
    fs::remove_all(_dir / "data");
    EXPECT_EQ(Run("--headless --seconds " + std::to_string(seconds) + " --touch-script " + scriptFile.string() +
                  " --data-dir " + (_dir / "data").string() + " --state-out " + state.string()),
              0)
        << Output();
    return Json::parse(Read(state));
  }

  static Json Touch(float t, const char* phase, float x, float y) {
    return Json{{"t", t}, {"phase", phase}, {"x", x}, {"y", y}};
  }
  static Json AcceptTheTerms() { return Json::array({Touch(1.f, "down", 540, 850), Touch(1.1f, "up", 540, 850)}); }
};

TEST_F(SceneryTest, TheJoystickWalksTheCharacterUpToSolidSceneryAndNoFurther) {
  // Where everything stands as the finger comes down.
  const Json before = RunAndDump(AcceptTheTerms().dump(), kStickDown);
  ASSERT_EQ(before["scene"], "Game") << Output();
  const Found character = FindByPathEnd(before, "Player");
  ASSERT_NE(character.object, nullptr);
  const Vec2 start = Ground(*character.object);
  const float reach = (*Component(*character.object, "CapsuleCollider"))["radius"].get<float>();

  const char* targets[] = {"District1/Tree2", "District1/Lamp1", "District1/Bench2"};
  for (const char* target : targets) {
    SCOPED_TRACE(target);
    const Found scenery = FindByPathEnd(before, target);
    ASSERT_NE(scenery.object, nullptr);
    const Footprint solid = SolidOf(scenery);
    ASSERT_TRUE(solid.radius > 0.f || solid.half.x > 0.f) << "it has a solid collider";
    const Vec2 way = glm::normalize(solid.centre - start);
    const float untilContact = solid.Distance(start) - reach;

    // Hold the stick towards it until half a second after the character would reach it.
    Json script = AcceptTheTerms();
    const float release = kStickDown + 0.1f + untilContact / kSpeed + 0.5f;
    const Vec2 finger(540, 380);
    const Vec2 pushed = finger + way * 300.f;  // beyond the joystick's radius: full speed
    script.push_back(Touch(kStickDown, "down", finger.x, finger.y));
    script.push_back(Touch(kStickDown + 0.1f, "move", pushed.x, pushed.y));
    script.push_back(Touch(release, "up", pushed.x, pushed.y));
    const Json after = RunAndDump(script.dump(), release + 0.5f);

    const Vec2 end = Ground(*FindByPathEnd(after, "Player").object);
    const float gap = solid.Distance(end) - reach;
    EXPECT_GT(glm::dot(end - start, way), untilContact - 0.5f) << "it walked all the way up to it";
    EXPECT_LT(glm::dot(end - solid.centre, way), 0.f) << "it stayed on this side";
    EXPECT_GT(gap, -0.03f) << "its body stopped at the collider";
    EXPECT_LT(gap, 0.1f) << "it stopped against the collider, not short of it";
  }
}

}  // namespace
