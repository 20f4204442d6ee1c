/*
 * Plays short scenes with the shipped templates and configuration instead of hand-built objects. A
 * template is loaded, copied and placed, then simulated for a second or more, and its position,
 * animation state or stack is compared with expectations. Walkers follow waypoints linked in a
 * loop, and the last scene joins both sides: a car on such a route runs into a character with full
 * hands. Resources and configuration are shared by the whole process, so the fixture resets them
 * before it points to the shipped content.
 */
#include <gtest/gtest.h>

#include "foundation/config/ObjectConfig.h"
#include "loot/ItemsConfig.h"
#include "loot/Loot.h"
#include "loot/LootCollector.h"
#include "loot/LootStorage.h"
#include "platform/anim/Animator.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"
#include "player/input/GameInputs.h"
#include "player/movement/PlayerFreeMovement.h"
#include "player/movement/PlayerSetup.h"
#include "support/SceneFixture.h"
#include "world/traffic/Waypoint.h"
#include "world/traffic/WaypointNavigator.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

// Publishes full deflection along +x every frame, the way the joystick does.
class FullRight : public platform::Behaviour {
  PT_REFLECT(tests, FullRight)

 public:
  void Update() override { player::GameInputs::Move.Invoke(Vec2(1, 0)); }
};

// The shipped character, car and townsperson templates, on the shipped configuration.
class ShippedTemplatesTest : public testing_support::SceneTest {
 protected:
  ShippedTemplatesTest() {
    platform::Resources::Clear();
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    foundation::ObjectConfig::ResetStatics();
    GameObject* ground = engine().CreateGameObject("Ground");
    ground->transform()->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<platform::BoxCollider>()->size = Vec3(60, 1, 60);
    ground->tag = "Ground";
  }
  // Hands out a copy, so the loaded template itself stays unplaced for later calls; a path that
  // can't be loaded gives null.
  GameObject* Spawn(const char* path, Vec3 at) {
    GameObject* original = platform::Resources::LoadTemplate(path);
    if (!original) return nullptr;
    GameObject* copy = engine().Instantiate(original);
    copy->transform()->SetPosition(at);
    return copy;
  }
};

TEST_F(ShippedTemplatesTest, PlayerWalksAtTheConfiguredSpeedAndItsAnimatorFollowsSpeedAndHands) {
  GameObject* player = Spawn("Templates/Player", Vec3(0.f));
  ASSERT_NE(player, nullptr);
  auto* movement = player->GetComponent<player::PlayerFreeMovement>();
  ASSERT_NE(movement, nullptr);
  const float speed = movement->Parameters().MovementSpeed;
  EXPECT_GE(speed, 4.f);

  // Full deflection along +x for one second.
  engine().CreateGameObject("Stick")->AddComponent<FullRight>();
  Frames(60);
  const Vec3 at = player->transform()->position();
  EXPECT_NEAR(at.x, speed, speed * 0.02f + 0.02f);
  EXPECT_NEAR(at.z, 0.f, 0.02f);
  EXPECT_LT(platform::Angle(player->transform()->forward(), Vec3(1, 0, 0)), 0.5f);

  // The movement set follows "Speed" and "AltAnimation" (true = empty hands).
  auto* animator = player->GetComponent<platform::Animator>();
  ASSERT_NE(animator, nullptr);
  struct Case {
    float speed;
    bool emptyHands;
    const char* state;
  } cases[] = {
      {0.1f, true, "Walk"}, {0.1f, false, "Carry"}, {0.f, false, "Idle"}, {0.1f, true, "Walk"}, {0.f, true, "Idle"}};
  // One animator runs through the rows in order, so a row also tests the transition from the one
  // before: Walk goes straight to Carry, and Carry back to Idle.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    animator->SetFloat("Speed", c.speed);
    animator->SetBool("AltAnimation", c.emptyHands);
    // Stepping the animator alone keeps other components from overwriting the parameters set
    // above, and demands that the new state is current after a single 0.01 s step.
    animator->Step(0.01f);
    EXPECT_EQ(animator->GetCurrentStateName(), c.state);
  }
}

TEST_F(ShippedTemplatesTest, CarAndTownspersonWalkTheirRoute) {
  GameObject* a = engine().CreateGameObject("A");
  GameObject* b = engine().CreateGameObject("B");
  a->transform()->SetPosition(Vec3(10, 0, 0));
  b->transform()->SetPosition(Vec3(10, 0, 12));
  auto* wa = a->AddComponent<world::Waypoint>();
  auto* wb = b->AddComponent<world::Waypoint>();
  wa->nextWayPoint = platform::Ref<world::Waypoint>(wb);
  wb->nextWayPoint = platform::Ref<world::Waypoint>(wa);

  for (const char* path : {"Templates/Car", "Templates/Townsperson"}) {
    SCOPED_TRACE(path);
    GameObject* walker = Spawn(path, Vec3(10, 0, 0));
    ASSERT_NE(walker, nullptr);
    // The target is the point the walker already stands on, so it has to count as reached at once
    // and pass the walker on to B. After one second B, 12 m away, is still the target; arriving
    // there would switch it back to A.
    walker->GetComponent<world::WaypointNavigator>()->SetCurrentWaypoint(wa);
    Frames(60);
    EXPECT_EQ(walker->GetComponent<world::WaypointNavigator>()->CurrentWaypoint(), wb);
    EXPECT_GT(walker->transform()->position().z, 1.f);
    EXPECT_NEAR(walker->transform()->position().x, 10.f, 0.05f);
    engine().DestroyImmediate(walker);
  }
  GameObject* car = Spawn("Templates/Car", Vec3(-10, 0, 0));
  GameObject* trigger = car->transform()->Find("DropBoxTrigger")->gameObject();
  // The player's collision handler reacts to this tag, so without it a car would knock nothing off
  // a loaded character.
  EXPECT_EQ(trigger->tag, "DropBoxTrigger");
  EXPECT_TRUE(trigger->GetComponent<platform::BoxCollider>()->isTrigger);
}

TEST_F(ShippedTemplatesTest, ACarDrivingIntoALoadedCharacterKnocksThirtyPercentOffItsStack) {
  GameObject* player = Spawn("Templates/Player", Vec3(0.f));
  ASSERT_NE(player, nullptr);
  auto* collector = player->GetComponent<loot::LootCollector>();
  loot::LootStorage* stack = collector->Storage();
  // A Ref turns false once its item is destroyed, which is how broken items are counted at the
  // end; raw pointers could not tell.
  std::vector<platform::Ref<loot::Loot>> items;
  for (int i = 0; i < stack->Capacity(); ++i) {
    loot::Loot* item = loot::ItemsConfig::Get()->CreateItem("ParcelBox", Vec3(0, 1, 0));
    ASSERT_NE(item, nullptr);
    items.emplace_back(item);
    collector->Collect(item);
  }
  Frames(90);  // every item has landed in the hands
  ASSERT_EQ(stack->Quantity(), 5);

  // A route across the character's spot; the car starts 8 m away and drives through.
  GameObject* a = engine().CreateGameObject("A");
  GameObject* b = engine().CreateGameObject("B");
  a->transform()->SetPosition(Vec3(-8, 0, 0));
  b->transform()->SetPosition(Vec3(12, 0, 0));
  auto* wa = a->AddComponent<world::Waypoint>();
  auto* wb = b->AddComponent<world::Waypoint>();
  wa->nextWayPoint = platform::Ref<world::Waypoint>(wb);
  wb->nextWayPoint = platform::Ref<world::Waypoint>(wa);
  GameObject* car = Spawn("Templates/Car", Vec3(-8, 0, 0));
  // Sent straight to the far point, so the car crosses the origin, where the character stands, on
  // its way to x = 12.
  car->GetComponent<world::WaypointNavigator>()->SetCurrentWaypoint(wb);
  Frames(90);  // it reaches the character and shoves it along
  EXPECT_GT(player->transform()->position().x, 1.f) << "the car pushed the character";
  engine().DestroyImmediate(car);  // before it turns round and comes back
  Frames(1);
  // Nothing on the joystick: the character stands where the shove left it instead of sliding on.
  const Vec3 shovedTo = player->transform()->position();
  // With the frame before it this makes 120 frames, two seconds in which a leftover velocity would
  // show as distance.
  Frames(119);
  const Vec3 after = player->transform()->position();
  EXPECT_LT(glm::length(platform::Vec2(after.x - shovedTo.x, after.z - shovedTo.z)), 0.01f)
      << "from x " << shovedTo.x << " to " << after.x;

  // 30 % of 5 is 1.5, rounded half to even: the top two fell off and broke on the ground.
  EXPECT_EQ(stack->Quantity(), 3);
  // Counted apart from the stack: leaving the hands and being destroyed are separate steps, and 3
  // kept plus 2 gone account for all 5.
  int gone = 0;
  for (const auto& item : items) gone += item ? 0 : 1;
  EXPECT_EQ(gone, 2);
  for (int i = 0; i < stack->Quantity(); ++i) EXPECT_TRUE(stack->Collection[i]) << "the rest stay in the hands";
}

}  // namespace
