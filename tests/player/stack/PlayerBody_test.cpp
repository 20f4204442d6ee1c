/*
 * Checks what the character's components do with the carried stack: which trigger is current, how
 * many items a hit knocks off, and which animation parameters are set. The hit tests walk a loaded
 * character into a tagged trigger volume; the collision handler turns the stack size into a drop
 * count, and the items come off the top through the dropper. A cool-down that starts with the
 * handler's creation separates hits, so the waits between walks matter as much as the walks
 * themselves.
 */
#include <gtest/gtest.h>

#include "loot/DeliveryFixture.h"
#include "loot/PickapableItemCollisionsHandler.h"
#include "platform/anim/Animator.h"
#include "player/movement/PlayerAnimator.h"
#include "player/movement/PlayerCollisionsHandler.h"
#include "player/movement/PlayerFreeMovement.h"

namespace player_stack_test {
namespace {

using loot_test::DeliveryTest;
using platform::Vec3;

class PlayerBodyTest : public DeliveryTest {};

TEST_F(PlayerBodyTest, DropTriggersStayFirstComeWhileCollectAreasFollowTheLastEntered) {
  Character who = MakeCharacter(5, 1, Vec3(0.f));
  loot::PlayerInfo* info = loot::PlayerInfo::Instance();
  ASSERT_EQ(info, who.go->GetComponent<loot::PlayerInfo>());
  Receiver a = MakeReceiver(Vec3(10, 0, 0), 1);
  Receiver b = MakeReceiver(Vec3(20, 0, 0), 1);
  info->SetCurrentLootDropTrigger(a.trigger);
  // Ignored while a holds the place; a has to be cleared with null before b can take it.
  info->SetCurrentLootDropTrigger(b.trigger);
  EXPECT_EQ(info->GetCurrentLootDropTrigger(), a.trigger);
  info->SetCurrentLootDropTrigger(nullptr);
  EXPECT_EQ(info->GetCurrentLootDropTrigger(), nullptr);
  info->SetCurrentLootDropTrigger(b.trigger);
  EXPECT_EQ(info->GetCurrentLootDropTrigger(), b.trigger);

  Pallet p = MakePallet(Vec3(30, 0, 0), 0);
  Pallet q = MakePallet(Vec3(40, 0, 0), 0);
  info->SetCurrentLootCollectTrigger(p.trigger);
  info->SetCurrentLootCollectTrigger(q.trigger);
  EXPECT_EQ(info->GetCurrentLootCollectTrigger(), q.trigger);

  platform::GameObject* newer = engine().CreateGameObject("Newer");
  auto* second = newer->AddComponent<loot::PlayerInfo>();
  EXPECT_EQ(loot::PlayerInfo::Instance(), second) << "the newest one wins";
}

// Exact halves go to the even neighbour: 0.5 x 5 = 2.5 gives 2, 0.5 x 3 = 1.5 also gives 2, and
// 0.5 x 1 gives 0. Other products round to the nearest number, 0.3 x 9 = 2.7 to 3.
TEST_F(PlayerBodyTest, DropCountRoundsHalvesToEven) {
  struct Case {
    float fraction;
    int count;
    int expected;
  } cases[] = {{0.3f, 10, 3}, {0.3f, 1, 0}, {0.3f, 0, 0}, {0.5f, 5, 2},
               {0.5f, 3, 2},  {0.5f, 1, 0}, {0.3f, 9, 3}, {1.f, 4, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(player::PlayerCollisionsHandler::DropCount(c.fraction, c.count), c.expected)
        << c.fraction << " x " << c.count;
}

class HitTest : public DeliveryTest {
 protected:
  void SetUp() override {
    who = MakeCharacter(20, 2, Vec3(-4, 0.5f, 0));
    auto* handler = who.go->AddComponent<player::PlayerCollisionsHandler>();
    // Wired as the player's template does.
    handler->attachedBody = platform::Ref<platform::Rigidbody>(who.go->GetComponent<platform::Rigidbody>());
    handler->Bind(who.stack, who.dropper);
    for (int i = 0; i < 10; ++i) who.collector->Collect(NewItem(who.go->transform()->position()));
    // Lets the ten items reach the stack and outlasts the cool-down that starts when the handler
    // is created; without it the first hit would be ignored.
    Stay(1.f);
    obstacle = engine().CreateGameObject("Car");
    obstacle->tag = "DropBoxTrigger";
    obstacle->transform()->SetPosition(Vec3(0, 0.5f, 0));
    auto* volume = obstacle->AddComponent<platform::BoxCollider>();
    // A trigger doesn't block, so the character can walk into it. The volume reaches from x = -0.5
    // to 0.5, leaving the stops at -2 and -4 outside.
    volume->isTrigger = true;
    volume->size = Vec3(1.f);
  }
  Character who;
  platform::GameObject* obstacle = nullptr;
};

TEST_F(HitTest, AHitThrowsThirtyPercentFromTheTopAndIgnoresASecondHitWithinTheCoolDown) {
  std::vector<std::string> topThree;
  // Names are noted before the hit, while the items are still on the stack; index 9 is the top,
  // and 0.3 x 10 = 3 items will go.
  for (int i = 9; i >= 7; --i) topThree.push_back(who.stack->Collection[i]->gameObject()->name);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  EXPECT_EQ(who.stack->Quantity(), 7);
  for (const std::string& name : topThree) {
    SCOPED_TRACE(name);
    loot::Loot* item = nullptr;
    // A dropped item can no longer be reached through the stack, so it is looked up by name among
    // the created ones.
    for (auto& ref : created)
      if (ref && ref->gameObject()->name == name) item = ref.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->Model.IsCollected);
    EXPECT_TRUE(item->Physics->IsEnabled());
    EXPECT_TRUE(item->GetComponent<loot::PickapableItemCollisionsHandler>()->isNeedAutodestroyOnGround);
    EXPECT_FALSE(who.hands->HandHolding(item));
  }
  Step(3);
  for (const std::string& name : topThree) {
    for (auto& ref : created) {
      if (ref && ref->gameObject()->name == name) {
        EXPECT_GT(ref->transform()->position().y, 0.6f) << "pushed up";
      }
    }
  }

  WalkTo(who, Vec3(-2, 0.5f, 0), 100.f);  // out and straight back in: within 0.4 s
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  EXPECT_EQ(who.stack->Quantity(), 7);
  // The wait is spent inside the volume and costs no items, as a hit takes a fresh entry; hence
  // the walk out and back in.
  Stay(0.5f);
  WalkTo(who, Vec3(-2, 0.5f, 0), 100.f);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  EXPECT_EQ(who.stack->Quantity(), 5) << "after the cool-down: round(0.3 x 7) = 2";
}

TEST_F(HitTest, OtherTagsAndHitsRightAfterCreationAreIgnored) {
  obstacle->tag = "Untagged";
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  EXPECT_EQ(who.stack->Quantity(), 10);
  WalkTo(who, Vec3(-4, 0.5f, 0), 100.f);

  obstacle->tag = "DropBoxTrigger";
  // A new handler restarts the cool-down, and the walk follows at once, so the right tag is not
  // enough.
  engine().DestroyImmediate(who.go->GetComponent<player::PlayerCollisionsHandler>());
  who.go->AddComponent<player::PlayerCollisionsHandler>()->Bind(who.stack, who.dropper);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  EXPECT_EQ(who.stack->Quantity(), 10) << "the cool-down runs from creation";
}

TEST_F(HitTest, AHitOnAnEmptyStackDropsNothingButStillCoolsDown) {
  std::vector<loot::Loot*> drops;
  // Empties the stack first; drops receives the removed items, and one of them goes back on below.
  who.dropper->TryDropFromTop(10, drops, nullptr);
  Stay(0.5f);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  WalkTo(who, Vec3(-2, 0.5f, 0), 100.f);
  who.stack->Add(platform::Ref<loot::Loot>(drops[0]));
  drops[0]->Model.IsCollected = true;
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  EXPECT_EQ(who.stack->Quantity(), 1) << "the empty-stack hit restarted the cool-down";
}

class AnimatorTest : public DeliveryTest {};

TEST_F(AnimatorTest, AltAnimationFollowsTheStackWhileMovingAndSpeedIsAlwaysSet) {
  Character who = MakeCharacter(5, 1, Vec3(0.f));
  auto* animator = who.go->AddComponent<platform::Animator>();
  animator->AddParameter("Speed", platform::AnimatorParameterType::Float);
  animator->AddParameter("AltAnimation", platform::AnimatorParameterType::Bool);
  animator->AddLayer().states.push_back(platform::AnimatorState{});
  animator->layers()[0].states[0].name = "Idle";
  animator->Rebuild();
  auto* movement = who.go->AddComponent<player::PlayerFreeMovement>();
  auto* body = who.go->AddComponent<player::PlayerAnimator>();
  body->Bind(movement, who.stack, animator);
  Step(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

  // Raised by hand in place of real walking; the animator's values are read straight after, with
  // no frame in between.
  movement->SpeedUpdated.Invoke(0.08f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.08f);
  EXPECT_TRUE(animator->GetBool("AltAnimation")) << "empty hands while moving";
  who.collector->Collect(NewItem(Vec3(0.f)));
  movement->SpeedUpdated.Invoke(0.08f);
  EXPECT_FALSE(animator->GetBool("AltAnimation"));
  movement->SpeedUpdated.Invoke(0.f);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.f);
  Stay(0.5f);
  std::vector<loot::Loot*> drops;
  who.dropper->TryDropFromTop(1, drops, nullptr);
  // Taking the last item changes the stack but not the flag, which was chosen while moving with an
  // item in hand.
  EXPECT_FALSE(animator->GetBool("AltAnimation")) << "standing keeps the last choice";
}

}  // namespace
}  // namespace player_stack_test
