/*
 * Checks how a SpawnTransformer beside a Spawner changes the local position and rotation of new
 * copies. The fixture builds the producer in code, and a test calls Configure, and SetTranslation
 * where positions matter, before spawning, since the settings act on copies made afterwards.
 * Random choices are sampled many times and compared with a set or range, fixed ones with exact
 * values. One test loads from JSON instead, to see bad steps rejected while the scene is built.
 */
#include "spawning/SpawnTransformer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

#include "SpawnFixture.h"
#include "platform/data/LoadError.h"
#include "platform/data/Resources.h"
#include "spawning/Spawner.h"

namespace spawning_test {
namespace {

using platform::Vec3;
using Rotating = spawning::SpawnTransformer::Rotating;
using Positioning = spawning::SpawnTransformer::Positioning;

class TransformerTest : public SpawnTest {
 protected:
  // The producer stands away from the origin so that local and world positions differ, and a
  // mix-up of the two shows in the results.
  void SetUp() override {
    platform::GameObject* go = engine().CreateGameObject("Producer");
    go->transform()->SetPosition(Vec3(10.f, 0.f, 0.f));
    go->AddComponent<spawning::InfiniteSpawnContainer>();
    spawner = go->AddComponent<spawning::Spawner>();
    transformer = go->AddComponent<spawning::SpawnTransformer>();
    prefab = platform::Resources::LoadTemplate("Templates/Spawning/Marker");
  }
  // A copy at local height 2, turned 30 degrees about x by its spawn place.
  platform::Transform* SpawnOne() {
    // World (10, 2, 0) under a producer at (10, 0, 0) is local (0, 2, 0), the starting point the
    // position checks rely on.
    return spawner->Spawn(prefab, Vec3(10.f, 2.f, 0.f), platform::QuatFromEuler(Vec3(30.f, 0.f, 0.f)))->transform();
  }
  // Rounds before taking the remainder, so an angle such as 359.9998 becomes 360 and then 0
  // instead of counting as a separate yaw.
  static int Yaw(platform::Transform* t) { return static_cast<int>(std::lround(t->eulerAngles().y)) % 360; }

  spawning::Spawner* spawner = nullptr;
  spawning::SpawnTransformer* transformer = nullptr;
  const platform::GameObject* prefab = nullptr;
};

struct RotationCase {
  Rotating rotating;
  int step;
  // The exact set of yaws that must turn up: an extra angle fails the case just as a missing one
  // does.
  std::set<int> yaws;
};

TEST_F(TransformerTest, RotationsResetTheSpawnRotationAndTurnAboutUp) {
  // Random angles are multiples of the step and end before the last one in the turn: step 90 gives
  // 0, 90 and 180, and step 45 ends at 270. The fixed turns use step 45 too, yet their angle does
  // not depend on it.
  const RotationCase cases[] = {
      {Rotating::Random, 90, {0, 90, 180}}, {Rotating::Random, 45, {0, 45, 90, 135, 180, 225, 270}},
      {Rotating::OneTurn, 45, {90}},        {Rotating::OneCounterTurn, 45, {270}},
      {Rotating::HalfTurn, 45, {180}},
  };
  for (const RotationCase& c : cases) {
    transformer->Configure(Positioning::Middle, c.rotating, c.step);
    std::set<int> seen;
    // 200 draws make it very unlikely that one of at most seven angles is missed, and the
    // fixture's fixed seed keeps the result the same from run to run.
    for (int i = 0; i < 200; ++i) {
      platform::Transform* t = SpawnOne();
      // Shifting by half a degree before the remainder accepts a tilt just below 360 as well as
      // one just above 0: 359.9999 becomes 0.4999.
      EXPECT_NEAR(std::fmod(t->eulerAngles().x + 0.5f, 360.f), 0.5f, 1e-3f) << "the spawn place's tilt is gone";
      seen.insert(Yaw(t));
    }
    EXPECT_EQ(seen, c.yaws) << "rotating " << static_cast<int>(c.rotating) << ", step " << c.step;
  }
  transformer->Configure(Positioning::Middle, Rotating::None);
  EXPECT_NEAR(SpawnOne()->eulerAngles().x, 30.f, 1e-3f) << "None keeps the spawn rotation";
}

// The step is the gap between the angles a random rotation picks from: one full turn at most.
TEST_F(TransformerTest, ARotationStepOutsideOneTurnFailsTheLoadNamingTheField) {
  // Covers zero, a negative step, the first whole value past a full turn, and larger ones
  // including an exact double turn.
  for (int step : {0, -45, 361, 400, 720}) {
    SCOPED_TRACE(step);
    const std::string json = R"([ { "name": "Stall", "components": [ { "type": "SpawnTransformer", "_rotationStep": )" +
                             std::to_string(step) + " } ] } ]";
    try {
      Build(json);
      // Reached only if Build did not throw, so a step that is wrongly accepted fails the test.
      ADD_FAILURE() << "loaded";
    } catch (const platform::LoadError& e) {
      const std::string message = e.what();
      for (const std::string& part : {std::string("spawning.json"), std::string("Stall"),
                                      std::string("SpawnTransformer._rotationStep"), std::to_string(step)})
        EXPECT_NE(message.find(part), std::string::npos) << message;
    }
    // A failed load must not leave the half-built object behind in the scene.
    EXPECT_EQ(engine().Find("Stall"), nullptr);
  }
  // Configure applies the same limits from code but reports them as std::invalid_argument, as
  // there is no data file to name.
  EXPECT_THROW(transformer->Configure(Positioning::Middle, Rotating::Random, 400), std::invalid_argument);
  EXPECT_THROW(transformer->Configure(Positioning::Middle, Rotating::Random, 0), std::invalid_argument);
}

struct PositionCase {
  Positioning positioning;
  // Equal ends pin a fixed mode to one value; the second component of the translation vectors is
  // applied to z.
  float minX, maxX, minZ, maxZ;  // allowed local x and z
};

TEST_F(TransformerTest, PositionsChangeLocalXAndZOnly) {
  const PositionCase cases[] = {
      {Positioning::Random, 0.f, 1.f, 0.f, 1.f},  // min = max = (0, 0): the upper end is widened by 1
      {Positioning::Start, -2.f, -2.f, -3.f, -3.f},
      {Positioning::Middle, 0.f, 0.f, 0.f, 0.f},
      {Positioning::End, 4.f, 4.f, 5.f, 5.f},
  };
  for (const PositionCase& c : cases) {
    transformer->Configure(c.positioning, Rotating::None);
    if (c.positioning == Positioning::Random)
      transformer->SetTranslation(platform::Vec2(0.f), platform::Vec2(0.f));
    else
      transformer->SetTranslation(platform::Vec2(-2.f, -3.f), platform::Vec2(4.f, 5.f));
    // The starting values lie outside the range the wrong way round, so the first copy replaces
    // both.
    float lowX = 9.f, highX = -9.f;
    for (int i = 0; i < 100; ++i) {
      const Vec3 local = SpawnOne()->localPosition();
      EXPECT_FLOAT_EQ(local.y, 2.f);
      EXPECT_GE(local.x, c.minX);
      EXPECT_LE(local.x, c.maxX);
      EXPECT_GE(local.z, c.minZ);
      EXPECT_LE(local.z, c.maxZ);
      lowX = std::min(lowX, local.x);
      highX = std::max(highX, local.x);
    }
    if (c.positioning == Positioning::Random) {
      // The bounds alone would also pass if copies all landed on one spot; a spread above 0.8
      // rules that out.
      EXPECT_GT(highX - lowX, 0.8f) << "spread over the widened range";
    }
  }
}

// Disabling suspends the settings without losing them: once enabled again, the next copy gets the
// end offset (4, 5) in x and z and keeps its height of 2.
TEST_F(TransformerTest, DisabledTransformerLeavesCopiesAlone) {
  transformer->Configure(Positioning::End, Rotating::HalfTurn);
  transformer->SetTranslation(platform::Vec2(0.f), platform::Vec2(4.f, 5.f));
  transformer->SetEnabled(false);
  platform::Transform* t = SpawnOne();
  EXPECT_EQ(t->localPosition(), Vec3(0.f, 2.f, 0.f));
  EXPECT_NEAR(t->eulerAngles().x, 30.f, 1e-3f);
  transformer->SetEnabled(true);
  EXPECT_EQ(SpawnOne()->localPosition(), Vec3(4.f, 2.f, 5.f));
}

}  // namespace
}  // namespace spawning_test
