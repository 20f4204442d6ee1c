/*
 * Sends rays and overlap spheres into a fixed row of three unit boxes and checks which colliders
 * come back as the layer mask, trigger setting, range and enabled state vary. SetUp builds the row
 * anew for each test. Overlap results are compared as sorted names, so the order in which a query
 * returns them does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// A row along +X: a trigger at x = 2 (layer 1), a wall at x = 4 (layer 2), a crate body at x = 6 (layer 3).
class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Box("Zone", Vec3(2, 0, 0), Vec3(1.f), BodyKind::Static, true, 1);
    Box("Wall", Vec3(4, 0, 0), Vec3(1.f), BodyKind::Static, false, 2);
    GameObject* crate = Box("Crate", Vec3(6, 0, 0), Vec3(1.f), BodyKind::Dynamic, false, 3);
    // Otherwise the crate would start to fall in the step below and leave the line the rays run
    // along.
    Body(crate)->SetUseGravity(false);
    Steps(1);
  }
  static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name);
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(QueryTest, RaycastFindsTheNearestOnTheMaskedLayers) {
  struct Case {
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // nullptr: no hit
    // Measured to the near face, half a unit before the centre: 2 - 0.5 = 1.5 for the zone, 3.5
    // for the wall, 5.5 for the crate.
    float distance;
  } cases[] = {
      {AllLayers, QueryTriggerInteraction::Collide, "Zone", 1.5f},
      {AllLayers, QueryTriggerInteraction::UseGlobal, "Zone", 1.5f},
      {AllLayers, QueryTriggerInteraction::Ignore, "Wall", 3.5f},
      {1u << 3, QueryTriggerInteraction::Collide, "Crate", 5.5f},
      {1u << 0, QueryTriggerInteraction::Collide, nullptr, 0.f},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool got = world().Raycast(Vec3Zero, Vec3(1, 0, 0), 100.f, hit, c.mask, c.triggers);
    ASSERT_EQ(got, c.expected != nullptr) << c.mask;
    if (!got) continue;
    EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
  }
  RaycastHit hit;
  EXPECT_FALSE(world().Raycast(Vec3Zero, Vec3(1, 0, 0), 1.f, hit));  // too short
  // Shot back from x = 10, the ray meets the crate first, the one box with a Rigidbody.
  ASSERT_TRUE(world().Raycast(Vec3(10, 0, 0), Vec3(-1, 0, 0), 100.f, hit));
  EXPECT_EQ(hit.rigidbody, hit.collider->attachedRigidbody());
  EXPECT_NE(hit.rigidbody, nullptr);
}

TEST_F(QueryTest, OverlapSphereHonoursMaskAndTriggers) {
  // The sphere spans x = 1.8 to 4.2, past the zone's face at 2.5 and the wall's at 3.5.
  EXPECT_EQ(Names(world().OverlapSphere(Vec3(3, 0, 0), 1.2f)), (std::vector<std::string>{"Wall", "Zone"}));
  EXPECT_EQ(Names(world().OverlapSphere(Vec3(3, 0, 0), 1.2f, AllLayers, false)), (std::vector<std::string>{"Wall"}));
  EXPECT_EQ(Names(world().OverlapSphere(Vec3(5, 0, 0), 1.2f, 1u << 3)), (std::vector<std::string>{"Crate"}));
  // Radius 0.3 reaches only from 2.7 to 3.3, inside the gap between the two boxes.
  EXPECT_TRUE(world().OverlapSphere(Vec3(3, 0, 0), 0.3f).empty());
}

TEST_F(QueryTest, DisabledCollidersAreNotFound) {
  engine().Find("Wall")->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(Names(world().OverlapSphere(Vec3(3, 0, 0), 1.2f)), (std::vector<std::string>{"Zone"}));
}

}  // namespace
}  // namespace physics_test
