/*
 * Runs small scenes through the physics step and checks how rigid bodies move, collide and stay in
 * line with their Transforms. A typical test builds its scene with the fixture's helpers, changes
 * a body, advances time with Steps and then reads positions, velocities or the events a spy has
 * counted. A step lasts 0.02 s, and the expected numbers follow from that. Changes to bodies and
 * Transforms are judged after at least one step, since that is when the simulation acts on them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, FallsUnderGravityAndComesToRestOnTheGround) {
  Ground();
  GameObject* ball = engine().CreateGameObject("Ball");
  ball->transform()->SetPosition(Vec3(0, 5, 0));
  auto* rb = ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>()->radius = 0.5f;
  Steps(25);  // 0.5 s of free fall: y = 5 - g t² / 2 ≈ 3.77
  // Stepping adds the new velocity before moving, which overshoots the exact fall by roughly 0.05
  // here, so the tolerance is twice that.
  EXPECT_NEAR(ball->transform()->position().y, 5.f - 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_LT(rb->velocity().y, -4.f);
  Steps(400);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.f, 0.05f);
  EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(BodyTest, KinematicPushIntoDynamicGivesCollisionEnterOnBothSides) {
  GameObject* pusher = Box("Pusher", Vec3(-2, 0, 0), Vec3(1.f), BodyKind::Kinematic);
  GameObject* crate = Box("Crate", Vec3(0, 0, 0), Vec3(1.f), BodyKind::Dynamic);
  // There is no ground in this scene, so gravity would drop the crate out of the pusher's path.
  Body(crate)->SetUseGravity(false);
  for (int i = 0; i < 60; ++i) {
    // The faces start 1 unit apart and the pusher travels 3 in total, so contact begins about a
    // third of the way in and lasts over many steps. The count of 1 below shows that the event
    // marks the start of contact and is not repeated.
    Body(pusher)->MovePosition(Body(pusher)->position() + Vec3(0.05f, 0, 0));
    Steps(1);
  }
  EXPECT_EQ(Spy(pusher)->Count("Collision"), 1);
  EXPECT_EQ(Spy(crate)->Count("Collision"), 1);
  EXPECT_EQ(Spy(crate)->lastCollision.gameObject, pusher);
  EXPECT_EQ(Spy(crate)->lastCollision.rigidbody, Body(pusher));
  EXPECT_GT(Spy(crate)->lastCollision.normal.x, 0.9f);  // from the pusher towards the crate
  EXPECT_LT(Spy(pusher)->lastCollision.normal.x, -0.9f);
  EXPECT_GT(crate->transform()->position().x, 0.5f);  // pushed along
}

TEST_F(BodyTest, MovePositionOnDynamicBodyStopsAtAWall) {
  Ground();
  Box("Wall", Vec3(3, 1, 0), Vec3(1, 2, 4), BodyKind::Static);  // face at x = 2.5
  GameObject* player = Box("Player", Vec3(0, 0.5f, 0), Vec3(1.f), BodyKind::Dynamic);
  Rigidbody* rb = Body(player);
  // Pressed against the wall, a box free to rotate could tip, and its centre would no longer sit
  // half a width from the face.
  rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
  Steps(10);
  for (int i = 0; i < 100; ++i) {  // 8 cm per step towards the wall, 8 m in all
    rb->MovePosition(rb->position() + Vec3(0.08f, 0, 0));
    Steps(1);
  }
  // Wall face at 2.5 less half the player's width gives 2, although the moves asked for 8.
  EXPECT_NEAR(player->transform()->position().x, 2.f, 0.05f);  // its face against the wall
  EXPECT_NEAR(player->transform()->position().y, 0.5f, 0.05f);
  Steps(30);  // no drift once the moves stop
  EXPECT_NEAR(player->transform()->position().x, 2.f, 0.05f);
  EXPECT_NEAR(glm::length(rb->velocity()), 0.f, 0.05f);
}

TEST_F(BodyTest, MovePositionKeepsGravityAndForces) {
  GameObject* player = Box("Player", Vec3(0, 10, 0), Vec3(1.f), BodyKind::Dynamic);
  Rigidbody* rb = Body(player);
  // 50 moves of 0.04 add up to 2 units in one second, with nothing below to stop the fall.
  for (int i = 0; i < 50; ++i) {
    rb->MovePosition(rb->position() + Vec3(0.04f, 0, 0));
    Steps(1);
  }
  EXPECT_NEAR(player->transform()->position().x, 2.f, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.2f);  // one second of fall, undisturbed
  // The moves shift the body without leaving any sideways velocity behind.
  EXPECT_NEAR(rb->velocity().x, 0.f, 1e-3f);
  rb->AddForce(Vec3(0, 1000, 0));  // 1 kg: +20 m/s over one step
  Steps(1);
  // The final 0.2 is the gravity of this one extra step, 9.81 * 0.02.
  EXPECT_NEAR(rb->velocity().y, -9.81f + 20.f - 0.2f, 0.3f);
}

TEST_F(BodyTest, ForceModesChangeVelocityAsDefined) {
  struct Case {
    ForceMode mode;
    float expectedVx;  // after one step, 2 kg body, vector (4, 0, 0)
  } cases[] = {{ForceMode::Force, 4.f / 2.f * kStep},
               {ForceMode::Acceleration, 4.f * kStep},
               {ForceMode::Impulse, 2.f},
               {ForceMode::VelocityChange, 4.f}};
  // Force and Impulse divide by the mass of 2, while Force and Acceleration are scaled by the
  // step. The vector's 4 thus becomes 0.04, 0.08, 2 and 4 in table order.
  for (const Case& c : cases) {
    GameObject* go = Box("Body", Vec3(0, 0, 0), Vec3(1.f), BodyKind::Dynamic);
    Rigidbody* rb = Body(go);
    rb->SetUseGravity(false);
    rb->SetMass(2.f);
    rb->AddForce(Vec3(4, 0, 0), c.mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
    // Each body starts at the origin, so the previous one has to be gone at once or the two would
    // overlap and push each other.
    engine().DestroyImmediate(go);
  }
}

TEST_F(BodyTest, TransformMovedByCodeTeleportsTheBody) {
  Ground();
  GameObject* crate = Box("Crate", Vec3(0, 0.5f, 0), Vec3(1.f), BodyKind::Dynamic);
  Steps(5);
  crate->transform()->SetPosition(Vec3(5, 3, 0));
  Steps(1);
  EXPECT_NEAR(Body(crate)->position().x, 5.f, 1e-3f);
  // One step of gravity costs only a few millimetres, so a height near 3 shows that the body was
  // moved there and not pulled back to its old place.
  EXPECT_GT(Body(crate)->position().y, 2.9f);
}

TEST_F(BodyTest, KinematicWithoutCollidersIsOutOfTheSimulation) {
  GameObject* item = Box("Item", Vec3(0, 2, 0), Vec3(1.f), BodyKind::Dynamic);
  Rigidbody* rb = Body(item);
  EXPECT_TRUE(rb->isSimulated());
  rb->SetIsKinematic(true);
  // Being kinematic is not enough to leave the simulation; the body must also have no enabled
  // collider. Undoing both below brings it back.
  item->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(rb->isSimulated());
  rb->MovePosition(Vec3(1, 1, 1));  // still honoured, straight on the Transform
  Steps(1);
  EXPECT_EQ(item->transform()->position(), Vec3(1, 1, 1));
  rb->SetIsKinematic(false);
  item->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(rb->isSimulated());
  Steps(10);
  EXPECT_LT(item->transform()->position().y, 1.f);  // falls from where it was put
}

TEST_F(BodyTest, LayerMatrixLetsBodiesAndTriggersPassThrough) {
  world().IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
  EXPECT_TRUE(world().GetIgnoreLayerCollision(9, 8));
  Box("Floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10), BodyKind::Static, false, 9);
  GameObject* zone = Box("Zone", Vec3(0, 2, 0), Vec3(2.f), BodyKind::Static, true, 9);
  GameObject* ghost = Box("Ghost", Vec3(0, 4, 0), Vec3(0.5f), BodyKind::Dynamic, false, 8);
  GameObject* solid = Box("Solid", Vec3(3, 4, 0), Vec3(0.5f), BodyKind::Dynamic, false, 0);
  Steps(100);
  // Two seconds of free fall cover about 19.6 units, far past the floor the ghost ignores. The
  // solid box on layer 0 lands on that same floor, at half its height of 0.5.
  EXPECT_LT(ghost->transform()->position().y, -5.f);
  EXPECT_NEAR(solid->transform()->position().y, 0.25f, 0.05f);
  EXPECT_EQ(Spy(zone)->Count("Enter"), 0);
  // Switching the pair back on takes effect for pairs already overlapping.
  ghost->transform()->SetPosition(Vec3(0, 2, 0));
  // Without gravity and with its fall speed cleared, the ghost stays inside the zone for the steps
  // that follow.
  Body(ghost)->SetUseGravity(false);
  Body(ghost)->SetVelocity(Vec3Zero);
  // This step lets the overlap exist while the pair is still ignored, so the event counted below
  // cannot come from the ghost's arrival.
  Steps(1);
  world().IgnoreLayerCollision(8, 9, false);
  Steps(2);
  EXPECT_EQ(Spy(zone)->Count("Enter"), 1);
}

TEST_F(BodyTest, BadSizesAndNonFiniteValuesAreLoggedAndSurvived) {
  Ground();
  GameObject* flat = engine().CreateGameObject("Flat");
  flat->transform()->SetPosition(Vec3(0, 2, 0));
  auto* rb = flat->AddComponent<Rigidbody>();
  auto* box = flat->AddComponent<BoxCollider>();
  box->size = Vec3(0.f, -1.f, NAN);
  Steps(2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "BoxCollider on Flat: size.x 0 is not a positive size"));
  // Three bad components and two steps still yield a single warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);

  rb->SetVelocity(Vec3(NAN, 0, 0));
  rb->AddForce(Vec3(0, INFINITY, 0));
  flat->transform()->SetPosition(Vec3(NAN, 0, 0));
  // One second is enough to fall the 2 units to the ground, which takes about 0.64 s, so the body
  // must have kept its last valid position and motion.
  Steps(50);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Rigidbody on Flat: ignored a non-finite velocity"));
  const Vec3 p = flat->transform()->position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_LT(p.y, 0.1f);  // kept falling, onto the ground
  EXPECT_GT(p.y, -0.1f);
}

}  // namespace
}  // namespace physics_test
