/*
 * Tests obstacles that slide along a line: their timing, a curve that scales their speed, the data
 * they refuse, and what a moving bar does to a carried stack. MakeBar returns an inactive bar, so
 * a test can still change its body, speed or components before SetActive(true) wakes it. Step and
 * Stay then run the scene, and the tests read the obstacle's value and the bar's position, which
 * belong together: on a range of 4, value 0.25 is x = 1. The last test loads gates from templates
 * instead of building them in code.
 */
#include <gtest/gtest.h>

#include "loot/DeliveryFixture.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/movement/PlayerCollisionsHandler.h"
#include "tweening/DynamicObstacle.h"
#include "tweening/MotionTween.h"
#include "tweening/ObstacleMultiplySpeed.h"
#include "tweening/TweenBehavior.h"
#include "tweening/TweenDrivers.h"

namespace {

using platform::Vec3;
using Obstacle = tweening::DynamicObstacle;

class ObstacleTest : public loot_test::DeliveryTest {
 protected:
  // A kinematic bar that slides along x from `from` to `to` and back, with a child volume tagged
  // "DropBoxTrigger" as the town's cars have.
  platform::GameObject* MakeBar(Vec3 from, Vec3 to) {
    platform::GameObject* bar = engine().CreateGameObject("Bar");
    bar->SetActive(false);
    bar->transform()->SetPosition(from);
    auto* body = bar->AddComponent<platform::Rigidbody>();
    body->SetIsKinematic(true);
    bar->AddComponent<platform::BoxCollider>()->size = Vec3(0.4f, 1.f, 0.4f);
    platform::GameObject* volume = engine().CreateGameObject("DropBoxTrigger", bar->transform());
    volume->tag = "DropBoxTrigger";
    auto* trigger = volume->AddComponent<platform::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = Vec3(0.6f, 1.2f, 0.6f);
    auto slide = std::make_unique<tweening::Moving>();
    // The range is an offset from where the bar stands, so value 0 is `from` and value 1 is `to`.
    slide->SetRange(Vec3(0.f), to - from);
    auto* obstacle = bar->AddComponent<Obstacle>();
    obstacle->Handler = platform::Ref<platform::Rigidbody>(body);
    obstacle->SetMovingType(std::move(slide));
    obstacle->SetSpeed(0.5f);
    obstacle->SetAutoLoopType(Obstacle::AutoModeLoopType::Repeat);
    return bar;
  }
};

TEST_F(ObstacleTest, ARepeatingObstacleCompletesACycleEveryTwoSecondsAtHalfSpeed) {
  platform::GameObject* bar = MakeBar(Vec3(0, 0.5f, 10), Vec3(4, 0.5f, 10));
  bar->SetActive(true);
  auto* obstacle = bar->GetComponent<Obstacle>();
  Step(1);
  EXPECT_NEAR(obstacle->Value(), 0.f, 1e-6f) << "Moving starts where the body stands: value 0";
  // 0.5 s at half a cycle per second adds 0.25, and a quarter of the 4 units is x = 1.
  Stay(0.5f);
  EXPECT_NEAR(obstacle->Value(), 0.25f, 1e-4f);
  EXPECT_NEAR(bar->transform()->position().x, 1.f, 1e-3f);
  Stay(1.f);
  EXPECT_NEAR(obstacle->Value(), 0.75f, 1e-4f);
  EXPECT_NEAR(bar->transform()->position().x, 3.f, 1e-3f);
  // 0.75 + 0.5 = 1.25, which Repeat folds to 0.25.
  Stay(1.f);
  EXPECT_NEAR(obstacle->Value(), 0.25f, 1e-4f) << "one cycle every 2 s";
  EXPECT_NEAR(bar->transform()->position().x, 1.f, 1e-3f);
}

TEST_F(ObstacleTest, ASpeedCurveScalesTheSpeedWhileEnabledAndDisablingRestoresIt) {
  platform::GameObject* bar = MakeBar(Vec3(0, 0.5f, 10), Vec3(4, 0.5f, 10));
  auto* curve = bar->AddComponent<tweening::ObstacleMultiplySpeed>();
  // A flat curve of 2 turns the speed of 0.5 into 1, whatever the time it is read at.
  curve->SetSpeedMultiply(platform::AnimationCurve::Constant(0.f, 10.f, 2.f));
  bar->SetActive(true);
  auto* obstacle = bar->GetComponent<Obstacle>();
  Step(1);
  Stay(0.5f);
  EXPECT_FLOAT_EQ(obstacle->Speed(), 1.f);
  // The tolerance leaves room for one physics step of 0.02 around the 0.5 that half a second
  // gives.
  EXPECT_NEAR(obstacle->Value(), 0.49f, 0.021f) << "a period per second";
  curve->SetEnabled(false);
  EXPECT_FLOAT_EQ(obstacle->Speed(), 0.5f);
  const float before = obstacle->Value();
  // The value goes from about 0.5 to about 0.75 and stays below 1, so the difference is not upset
  // by folding.
  Stay(0.5f);
  EXPECT_NEAR(obstacle->Value() - before, 0.25f, 0.011f);
}

TEST_F(ObstacleTest, ADynamicBodyIsMadeKinematicOnceWithAWarningAndBadDataIsRefused) {
  platform::GameObject* bar = MakeBar(Vec3(0, 0.5f, 10), Vec3(4, 0.5f, 10));
  bar->GetComponent<platform::Rigidbody>()->SetIsKinematic(false);
  // Without gravity the bar is not pulled down while its body is still dynamic.
  bar->GetComponent<platform::Rigidbody>()->SetUseGravity(false);
  bar->SetActive(true);
  Stay(0.5f);
  EXPECT_TRUE(bar->GetComponent<platform::Rigidbody>()->isKinematic());
  // The text says that dynamic obstacles must not have physics. Comparing the whole list also
  // proves that the warning came once, not on each step.
  EXPECT_EQ(log.Messages(platform::LogLevel::Warning),
            (std::vector<std::string>{"Динамическим препядствиям запрещено иметь физику"}));

  ExpectErrors();
  platform::GameObject* still = MakeBar(Vec3(0, 0.5f, 20), Vec3(4, 0.5f, 20));
  still->name = "StillBar";
  still->GetComponent<Obstacle>()->SetSpeed(-2.f);
  // The speed was made negative while the bar was inactive, so the obstacle meets the bad value
  // when it wakes.
  still->SetActive(true);
  Stay(0.5f);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "StillBar"));
  EXPECT_EQ(still->transform()->position(), Vec3(0, 0.5f, 20));
}

TEST_F(ObstacleTest, AKinematicBodyMovedByATweenKnocksItemsOffACarriedStack) {
  Character who = MakeCharacter(20, 2, Vec3(2, 0.5f, 0));
  auto* handler = who.go->AddComponent<player::PlayerCollisionsHandler>();
  handler->attachedBody = platform::Ref<platform::Rigidbody>(who.go->GetComponent<platform::Rigidbody>());
  handler->Bind(who.stack, who.dropper);
  for (int i = 0; i < 10; ++i) who.collector->Collect(NewItem(who.go->transform()->position()));
  // Gives the collected items time to settle on the stack; the check below makes sure that all ten
  // count before the bar arrives.
  Stay(1.f);
  ASSERT_EQ(who.stack->Quantity(), 10);

  // The bar swings through where the character stands, moved by a motion tween on the fixed loop.
  platform::GameObject* bar = MakeBar(Vec3(-2, 0.5f, 0), Vec3(6, 0.5f, 0));
  // The obstacle has to be gone before the bar wakes, or it would move the same body as the tween
  // does.
  engine().DestroyImmediate(bar->GetComponent<Obstacle>());
  auto* handle = bar->AddComponent<tweening::PhysicsBodyHandle>();
  auto slide = std::make_unique<tweening::LerpMovement>();
  slide->SetRange(Vec3(0.f), Vec3(8, 0, 0));
  slide->SetEase(std::make_unique<tweening::LinearEase>());
  auto tween = std::make_unique<tweening::MotionTween>();
  tween->Speed = 0.5f;
  tween->SetMotionType(std::move(slide));
  tween->SetHandle(handle);
  auto* behaviour = bar->AddComponent<tweening::TweenBehavior>();
  behaviour->SetTween(std::move(tween));
  behaviour->SetUpdateType(tweening::UpdateType::Fixed);
  bar->SetActive(true);

  // The tween covers 8 units from x = -2 at half a range per second: 1.5 s give -2 + 0.75 * 8 = 4,
  // and the character at x = 2 is met after about 1 s.
  Stay(1.5f);
  EXPECT_GT(bar->transform()->position().x, 2.f) << "it has passed the character";
  // 30 % of 10 is 3; a second hit during the same pass would leave fewer than 7.
  EXPECT_EQ(who.stack->Quantity(), 7) << "30 % of the stack knocked off, once";
}

}  // namespace

namespace {

class ObstacleDataTest : public testing_support::SceneTest {};

TEST_F(ObstacleDataTest, AGateFromDataRunsOnTheLoopItsNumberNamesAndBadNumbersAreRefused) {
  platform::GameObject* gate =
      engine().Instantiate(platform::Resources::LoadTemplate("Templates/Tweening/SlidingGate"));
  Frames(2, 0.02f);
  EXPECT_EQ(tweening::FixedTweenDriver::Subscribers().size(), 1u) << "UpdateType 3 is the fixed loop";
  EXPECT_TRUE(tweening::NormalScaledTweenDriver::Subscribers().empty());
  Frames(100, 0.02f);
  EXPECT_NEAR(gate->transform()->position().x, 4.f, 0.05f) << "2 s at half a period per second: at _max";

  ExpectErrors();
  platform::GameObject* stuck = engine().Instantiate(platform::Resources::LoadTemplate("Templates/Tweening/StuckGate"));
  Frames(10, 0.02f);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "StuckGate"));
  EXPECT_EQ(stuck->transform()->position(), Vec3(0.f));
  // The one subscriber is the first gate, still running; the refused one was not added.
  EXPECT_EQ(tweening::FixedTweenDriver::Subscribers().size(), 1u);
}

}  // namespace
