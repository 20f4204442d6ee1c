/*
 * Checks which objects hear that a body entered, stayed in or left a trigger, how often and in
 * what order. Most scenes move a kinematic box into a static trigger, by small steps or in one
 * jump to the origin, then end the overlap in some way: walking out, disabling, destroying,
 * teleporting or quitting. The journal shared by the spies holds the evidence, so tests that care
 * only about later callbacks clear it once the overlap is established.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class TriggerTest : public PhysicsTest {
 protected:
  // A 2 m trigger at the origin and a 0.5 m mover at x = -3 that crosses it along +X.
  void SetUp() override {
    trigger = Box("Trigger", Vec3Zero, Vec3(2.f), BodyKind::Static, true);
    mover = Box("Mover", Vec3(-3, 0, 0), Vec3(0.5f), BodyKind::Kinematic);
  }
  // Kinematic moves of 5 cm per step.
  void Walk(int steps) {
    for (int i = 0; i < steps; ++i) {
      Rigidbody* rb = Body(mover);
      // Each target is worked out from the body's current position, so a step has to run between
      // two moves. 120 rounds add up to 120 * 0.05 = 6 m.
      rb->MovePosition(rb->position() + Vec3(0.05f, 0, 0));
      Steps(1);
    }
  }
  GameObject* trigger = nullptr;
  GameObject* mover = nullptr;
};

TEST_F(TriggerTest, WalkingThroughGivesOneEnterStaysAndOneExitOnBothSides) {
  Walk(120);  // from x = -3 to x = +3
  for (GameObject* go : {trigger, mover}) {
    SCOPED_TRACE(go->name);
    EXPECT_EQ(Spy(go)->Count("Enter"), 1);
    EXPECT_EQ(Spy(go)->Count("Exit"), 1);
    // The boxes overlap while the centres are less than 1 + 0.25 = 1.25 apart, a stretch of 2.5 m
    // or about 50 steps, so 30 leaves a wide margin.
    EXPECT_GT(Spy(go)->Count("Stay"), 30);
  }
  // Fixes the order within a pair as well: the trigger hears the enter first, and the mover hears
  // the exit last.
  EXPECT_EQ(journal.front(), "Trigger:Enter:Mover");
  EXPECT_EQ(journal.back(), "Mover:Exit:Trigger");
  EXPECT_NEAR(mover->transform()->position().x, 3.f, 1e-3f);
}

TEST_F(TriggerTest, DynamicBodyWithChildColliderReportsToTheBodyObjectToo) {
  GameObject* body = engine().CreateGameObject("Body");
  body->transform()->SetPosition(Vec3(-3, 0, 0));
  auto* rb = body->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  body->AddComponent<ContactSpy>()->journal = &journal;
  // The collider sits on the child, which has no spy, so what the body's spy records has to come
  // from delivery to the object that holds the Rigidbody.
  GameObject* child = engine().CreateGameObject("Child", body->transform());
  child->AddComponent<SphereCollider>()->radius = 0.25f;
  rb->SetVelocity(Vec3(2.5f, 0, 0));
  // 120 steps of 0.02 s at 2.5 m/s cover about 6 m, from x = -3 to about +3, well beyond the
  // trigger's far side.
  Steps(120);
  EXPECT_EQ(Spy(body)->Count("Enter"), 1);
  EXPECT_EQ(Spy(body)->Count("Exit"), 1);
  EXPECT_EQ(Spy(trigger)->Count("Enter"), 1);
  EXPECT_EQ(Spy(trigger)->Count("Exit"), 1);
  EXPECT_GT(body->transform()->position().x, 2.f);
}

TEST_F(TriggerTest, OverlappingTriggersEachReportOnce) {
  // Spans x = 0.5 to 2.5 and so overlaps the first trigger, which ends at 1. With its half width
  // of 0.25 the mover enters at -1.25 and 0.25 and leaves at 1.25 and 2.75, which gives the order
  // expected below.
  GameObject* second = Box("Second", Vec3(1.5f, 0, 0), Vec3(2.f), BodyKind::Static, true);
  Walk(140);
  EXPECT_EQ(Spy(second)->Count("Enter"), 1);
  EXPECT_EQ(Spy(second)->Count("Exit"), 1);
  EXPECT_EQ(Spy(mover)->Count("Enter"), 2);
  EXPECT_EQ(Spy(mover)->Count("Exit"), 2);
  std::vector<std::string> moverOrder;
  for (auto& line : journal)
    if (line.rfind("Mover:", 0) == 0 && line.find(":Stay:") == std::string::npos) moverOrder.push_back(line);
  EXPECT_EQ(moverOrder, (std::vector<std::string>{"Mover:Enter:Trigger", "Mover:Enter:Second", "Mover:Exit:Trigger",
                                                  "Mover:Exit:Second"}));
}

TEST_F(TriggerTest, TwoStaticCollidersNeverPair) {
  // Lies wholly inside the trigger, so only the missing Rigidbody on both sides keeps them from
  // pairing. The mover stays out of reach at x = -3.
  Box("Wall", Vec3Zero, Vec3(1.f), BodyKind::Static);
  Steps(5);
  EXPECT_EQ(Spy(trigger)->Count("Enter"), 0);
}

// What each side hears when the mover leaves the trigger other than by moving out.
struct LeaveCase {
  const char* name;
  std::function<void(GameObject* mover, GameObject* trigger, Engine& engine)> leave;
  // Expected number of exits per side. A side that was destroyed or deactivated gets 0; a side
  // whose object is still active gets 1, even if its own collider was disabled.
  int triggerExits;
  int moverExits;
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, ExitFollowsTheDocumentedRule) {
  Body(mover)->MovePosition(Vec3Zero);
  Steps(3);
  ASSERT_EQ(Spy(trigger)->Count("Enter"), 1);
  Ref<ContactSpy> moverSpy(Spy(mover));
  Ref<ContactSpy> triggerSpy(Spy(trigger));
  GetParam().leave(mover, trigger, engine());
  Steps(3);
  int triggerExits = 0, moverExits = 0;
  // Counted from the journal and not through Spy, because either object may be destroyed by now.
  for (auto& line : journal) {
    triggerExits += line == "Trigger:Exit:Mover";
    moverExits += line == "Mover:Exit:Trigger";
  }
  EXPECT_EQ(triggerExits, GetParam().triggerExits);
  EXPECT_EQ(moverExits, GetParam().moverExits);
  // Nothing more after the exit: no stays, no second enter.
  EXPECT_TRUE(journal.back().find(":Exit:") != std::string::npos) << journal.back();
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"ColliderDisabled",
                  [](GameObject* m, GameObject*, Engine&) { m->GetComponent<BoxCollider>()->SetEnabled(false); }, 1, 1},
        LeaveCase{"ObjectDeactivated", [](GameObject* m, GameObject*, Engine&) { m->SetActive(false); }, 1, 0},
        LeaveCase{"MoverDestroyed", [](GameObject* m, GameObject*, Engine& e) { e.Destroy(m); }, 1, 0},
        LeaveCase{"MoverDestroyedNow", [](GameObject* m, GameObject*, Engine& e) { e.DestroyImmediate(m); }, 1, 0},
        LeaveCase{"TriggerDestroyed", [](GameObject*, GameObject* t, Engine& e) { e.Destroy(t); }, 0, 1},
        LeaveCase{"Teleported",
                  [](GameObject* m, GameObject*, Engine&) { m->transform()->SetPosition(Vec3(10, 0, 0)); }, 1, 1},
        LeaveCase{"BecameStatic",
                  [](GameObject* m, GameObject*, Engine& e) { e.DestroyImmediate(m->GetComponent<Rigidbody>()); }, 1,
                  1}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, QuittingDeliversNoExits) {
  Body(mover)->MovePosition(Vec3Zero);
  Steps(3);
  ASSERT_EQ(Spy(trigger)->Count("Enter"), 1);
  journal.clear();
  // The fixture's destructor calls ShutDown again, so it has to bear being called twice.
  ShutDown();
  EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(TriggerTest, BothSidesDestroyedTogetherHearNothing) {
  Body(mover)->MovePosition(Vec3Zero);
  Steps(3);
  journal.clear();
  GameObject* parent = engine().CreateGameObject("Both");
  // Under one parent, a single DestroyImmediate takes both sides away, which leaves nobody to tell
  // about the exit.
  mover->transform()->SetParent(parent->transform());
  trigger->transform()->SetParent(parent->transform());
  engine().DestroyImmediate(parent);
  Steps(1);
  EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(TriggerTest, ReenabledColliderEntersAgain) {
  Body(mover)->MovePosition(Vec3Zero);
  Steps(2);
  auto* box = mover->GetComponent<BoxCollider>();
  box->SetEnabled(false);
  Steps(2);
  box->SetEnabled(true);
  Steps(2);
  // Nothing moved, yet switching the collider back on starts a new pair. That pair is still open
  // at the end, hence two enters and one exit.
  EXPECT_EQ(Spy(trigger)->Count("Enter"), 2);
  EXPECT_EQ(Spy(trigger)->Count("Exit"), 1);
}

TEST_F(TriggerTest, CallbacksMayDestroyAndThrowMidDelivery) {
  ExpectErrors();
  GameObject* second = Box("Second", Vec3(-2.8f, 0, 0), Vec3(0.5f), BodyKind::Kinematic);
  // Both bodies get their target before any step runs, so the first hook call destroys its body
  // and throws while the other enter still has to be delivered.
  Body(second)->MovePosition(Vec3Zero);
  Body(mover)->MovePosition(Vec3Zero);
  // The trigger destroys whatever enters it, at once, then throws.
  Spy(trigger)->hook = [this](const std::string& what, Collider* other) {
    if (what != "Enter") return;
    engine().DestroyImmediate(other->gameObject());
    throw std::runtime_error("boom");
  };
  Steps(4);
  EXPECT_EQ(engine().Find("Mover"), nullptr);
  EXPECT_EQ(engine().Find("Second"), nullptr);
  // Both enters count although the hook threw, because the spy writes its line before it calls the
  // hook.
  EXPECT_EQ(Spy(trigger)->Count("Enter"), 2);
  EXPECT_EQ(Spy(trigger)->Count("Stay"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

}  // namespace
}  // namespace physics_test
