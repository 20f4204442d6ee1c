/*
 * Runs a character built from single components through simulated frames and compares its
 * position, facing and reported speed with values worked out by hand. Input takes the game's
 * route: a helper publishes a joystick direction on a shared event, the movement component listens
 * to it, and physics steps carry the body along. The fixture lays the floor and the helper; a test
 * then makes its character, steers and advances frames, in that order. Rotation smoothing, the
 * height limit and the speed table are checked more directly, with tables of inputs and results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "player/input/GameInputs.h"
#include "player/movement/PlayerConfig.h"
#include "player/movement/PlayerFreeMovement.h"
#include "player/movement/PlayerMovementLimiter.h"
#include "player/movement/PlayerSetup.h"
#include "player/movement/SmoothedRotation.h"
#include "support/SceneFixture.h"
#include "world/traffic/PhysicsBodyAgent.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using player::PlayerFreeMovement;

namespace {

// Publishes a fixed joystick direction every frame, as the joystick does.
class Stick : public platform::Behaviour {
  PT_REFLECT(tests, Stick)

 public:
  Vec2 direction{0.f};
  void Update() override { player::GameInputs::Move.Invoke(direction); }
};

// A second kind of movement component, to see the parameters shared.
class ProbeMovement : public player::EntityMovement {
  PT_REFLECT(tests, ProbeMovement)
};

class MovementTest : public testing_support::SceneTest {
 protected:
  MovementTest() {
    GameObject* ground = engine().CreateGameObject("Ground");
    ground->transform()->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<platform::BoxCollider>()->size = Vec3(60, 1, 60);
    _stick = engine().CreateGameObject("Stick")->AddComponent<Stick>();
  }

  // The character as the game builds it: body, capsule, agent, steering and setup.
  PlayerFreeMovement* MakePlayer(Vec3 at = Vec3(0.f)) {
    GameObject* go = engine().CreateGameObject("Player");
    go->transform()->SetPosition(at);
    auto* body = go->AddComponent<platform::Rigidbody>();
    body->SetConstraints(platform::RigidbodyConstraints::FreezeRotationX |
                         platform::RigidbodyConstraints::FreezeRotationZ);
    auto* capsule = go->AddComponent<platform::CapsuleCollider>();
    // Half of the 1.8 m height: the capsule's lowest point falls on the object's origin, so a
    // player placed at y = 0 stands on the floor, whose top face is at 0 too.
    capsule->center = Vec3(0, 0.9f, 0);
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    go->AddComponent<world::PhysicsBodyAgent>();
    auto* movement = go->AddComponent<PlayerFreeMovement>();
    movement->SpeedUpdated.AddListener([this](float speed) { reported.push_back(speed); });
    go->AddComponent<player::PlayerSetup>();
    return movement;
  }
  void Steer(Vec2 direction) { _stick->direction = direction; }

  // Distances per physics step, not per second: full deflection settles at 4 x 0.02 = 0.08. Clear
  // it between characters, as all of them append here.
  std::vector<float> reported;

 private:
  Stick* _stick = nullptr;
};

// The test configuration moves at 4 m/s and turns at 100°/s (RotationSpeed 1).
constexpr float kSpeed = 4.f;
constexpr float kStep = 0.02f;

// Deflection scales the speed: (0, 0.5) gives half of 4 m/s, while (0.6, 0.8) has length 1 and
// gives all of it. In the dead-zone row the expected facing is simply the one the character starts
// with, +z.
TEST_F(MovementTest, JoystickMovesAndTurnsTheCharacterOnTheGround) {
  struct Case {
    Vec2 stick;
    Vec3 along;    // expected direction of travel and final facing
    float factor;  // fraction of full speed
  } cases[] = {
      {Vec2(1, 0), Vec3(1, 0, 0), 1.f},
      {Vec2(0, 0.5f), Vec3(0, 0, 1), 0.5f},
      {Vec2(0.6f, 0.8f), Vec3(0.6f, 0, 0.8f), 1.f},
      {Vec2(0.01f, 0.01f), Vec3(0, 0, 1), 0.f},  // |d| = 0.014: below the dead zone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << "," << c.stick.y);
    reported.clear();
    PlayerFreeMovement* movement = MakePlayer();
    Steer(c.stick);
    Frames(60);  // one second: 50 physics steps
    const Vec3 moved = movement->transform()->position();
    const float expected = kSpeed * c.factor;
    // The margin is one physics step of travel plus a centimetre, 0.08 + 0.01 at full speed, so a
    // movement that begins one step late still passes.
    EXPECT_NEAR(glm::dot(moved, c.along), expected, kSpeed * c.factor * kStep + 0.01f);
    EXPECT_NEAR(glm::length(moved - glm::dot(moved, c.along) * c.along), 0.f, 0.01f);  // no drift sideways
    // At 100° a second the widest turn here, 90° from +z to +x, takes 0.9 s and is finished within
    // the simulated second.
    EXPECT_LT(platform::Angle(movement->transform()->forward(), c.along), 0.5f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), expected * kStep, 1e-5f);
    EXPECT_EQ(movement->IsMoving(), c.factor > 0.f);
    if (c.factor == 0.f) {
      for (float s : reported) EXPECT_EQ(s, 0.f);
    } else {
      EXPECT_NEAR(movement->Speed(), expected * kStep, 1e-5f);
    }
    // The next character starts at the same spot and listens to the same event, so this one has to
    // be gone by then.
    engine().DestroyImmediate(movement->gameObject());
  }
}

TEST_F(MovementTest, WallStopsTheCharacter) {
  GameObject* wall = engine().CreateGameObject("Wall");
  wall->transform()->SetPosition(Vec3(2, 1, 0));
  wall->AddComponent<platform::BoxCollider>()->size = Vec3(0.5f, 2, 4);  // near face at x = 1.75
  PlayerFreeMovement* movement = MakePlayer();
  Steer(Vec2(1, 0));
  // Two seconds at 4 m/s would cover 8 m, far beyond the wall, so lack of time can't explain a
  // stop. One radius off the near face, the character rests near 1.75 - 0.35 = 1.4.
  Frames(120);
  const Vec3 at = movement->transform()->position();
  EXPECT_GT(at.x, 1.3f);                   // it walked up to the wall...
  EXPECT_LT(at.x, 1.75f - 0.35f + 0.03f);  // ...and no further than its radius allows
  EXPECT_NEAR(at.z, 0.f, 0.05f);
  EXPECT_TRUE(movement->IsMoving());  // still pushing against it
}

TEST_F(MovementTest, DisabledMovementStopsListeningToTheJoystick) {
  PlayerFreeMovement* movement = MakePlayer();
  Steer(Vec2(1, 0));
  Frames(10);
  movement->SetEnabled(false);
  EXPECT_EQ(player::GameInputs::Move.ListenerCount(), 0u);
  const float x = movement->transform()->position().x;
  Frames(30);
  EXPECT_NEAR(movement->transform()->position().x, x, 0.02f);
}

// The largest turn is speed x 100 x delta degrees: 1 x 100 x 0.02 = 2 in the first row. In the
// third the limit is 120 x 100 / 60 = 200, more than the 90 needed, and the turn ends on the
// heading instead of overshooting.
TEST_F(MovementTest, SmoothRotationTurnsAtMostSpeedTimesHundredTimesDelta) {
  struct Case {
    float startYaw;
    Vec3 direction;
    float speed, delta;
    float expectedYaw;
  } cases[] = {
      {0, Vec3(1, 0, 0), 1, 0.02f, 2},        // 2° of 90°
      {0, Vec3(-1, 0, 0), 0.5f, 0.1f, -5},    // the short way round, towards -x
      {0, Vec3(1, 0, 0), 120, 1.f / 60, 90},  // within reach: lands on the heading
      {30, Vec3(0, 0, 1), 2, 0.05f, 20},      // back towards +z by 10°
      {45, Vec3(0, 0, 0), 1, 1, 45},          // no direction: unchanged
  };
  player::SmoothedRotation rotation;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startYaw << " towards " << c.direction.x << "," << c.direction.z);
    const platform::Quat start = platform::QuatFromEuler(Vec3(0, c.startYaw, 0));
    const platform::Quat turned = rotation.SmoothRotation(start, c.direction, c.speed, c.delta);
    const float turnedBy = platform::QuatAngle(start, turned);
    EXPECT_LE(turnedBy, c.speed * player::SmoothedRotation::SpeedMultiplier * c.delta + 1e-3f);
    // Compared as a difference of angles, so a yaw read back as 355 counts as the expected -5.
    EXPECT_NEAR(platform::DeltaAngle(platform::EulerFromQuat(turned).y, c.expectedYaw), 0.f, 1e-2f);
  }
}

// The limit is 4 and is exclusive: exactly 4 keeps the velocity, 4.01 loses it.
TEST_F(MovementTest, HeightLimiterZeroesVelocityAboveItsLimitOnly) {
  struct Case {
    float y;
    bool zeroed;
  } cases[] = {{4.5f, true}, {4.f, false}, {1.f, false}, {4.01f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    GameObject* go = engine().CreateGameObject("Flying");
    go->transform()->SetPosition(Vec3(20, c.y, 20));
    auto* body = go->AddComponent<platform::Rigidbody>();
    body->SetUseGravity(false);
    go->AddComponent<platform::SphereCollider>();
    go->AddComponent<player::PlayerMovementLimiter>();  // takes the body on its object
    body->SetVelocity(Vec3(1, 0, 0));
    Frames(1, 0.05f);
    EXPECT_EQ(body->velocity() == Vec3(0.f), c.zeroed);
    EXPECT_NEAR(go->transform()->position().y, c.y, 1e-4f);  // never moved back down
    engine().DestroyImmediate(go);
  }
}

// Every movement component of the character gets the configuration's one parameter set, so a
// speed change there reaches all of them at once.
TEST_F(MovementTest, SetupSharesTheConfiguredMotionWithEveryMovement) {
  GameObject* go = engine().CreateGameObject("Player");
  auto* body = go->AddComponent<platform::Rigidbody>();
  body->SetConstraints(platform::RigidbodyConstraints::FreezeRotation);
  go->AddComponent<platform::CapsuleCollider>()->center = Vec3(0, 1, 0);
  go->AddComponent<world::PhysicsBodyAgent>();
  auto* movement = go->AddComponent<PlayerFreeMovement>();
  GameObject* child = engine().CreateGameObject("Helper", go->transform());
  // Placed on a child and added before the setup, so the count of 2 below shows that the setup
  // looks further than its own object.
  auto* probe = child->AddComponent<ProbeMovement>();
  auto* setup = go->AddComponent<player::PlayerSetup>();

  player::MotionParameters& motion = player::PlayerConfig::Get()->Motion;
  // Addresses, not values, are compared: an equal copy would miss later changes to the
  // configuration.
  EXPECT_EQ(&movement->Parameters(), &motion);
  EXPECT_EQ(&probe->Parameters(), &motion);
  EXPECT_EQ(setup->MovementTypes.size(), 2u);

  // Written after the setup has run, so covering 8 m in the next second proves that movement reads
  // the shared set while running.
  motion.MovementSpeed = 8.f;
  Steer(Vec2(1, 0));
  Frames(60);
  EXPECT_NEAR(go->transform()->position().x, 8.f, 8.f * kStep + 0.01f);

  setup->ResetPosition();
  Steer(Vec2(0, 0));
  Frames(2);
  EXPECT_NEAR(go->transform()->position().x, 0.f, 1e-3f);
}

// An index outside the table gets the nearest end and one warning: 3 and 40 give the last value,
// 5, and -1 gives the first, 4.
TEST_F(MovementTest, SpeedLevelsClampToTheConfiguredTable) {
  const player::FloatLevelData& levels = player::PlayerConfig::Get()->SpeedLevels;  // 4, 4.5, 5
  struct Case {
    int level;
    float value;
    bool logged;
  } cases[] = {{0, 4.f, false}, {2, 5.f, false}, {3, 5.f, true}, {40, 5.f, true}, {-1, 4.f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    platform::LogCapture capture;
    EXPECT_EQ(levels.GetValue(c.level), c.value);
    EXPECT_EQ(capture.Count(platform::LogLevel::Warning), c.logged ? 1 : 0);
  }
  player::FloatLevelData empty;
  platform::LogCapture capture;
  // An empty table has no end to clamp to, so the caller's fallback comes back, still with a
  // warning.
  EXPECT_EQ(empty.GetValue(1, 3.5f), 3.5f);
  EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 1);
}

}  // namespace
