#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Transform.h"
#include "support/SceneFixture.h"
#include "world/stages/ProcPosChanger.h"
#include "world/stages/ProcScaleChanger.h"

namespace {

using platform::Vec3;

class ChangersTest : public testing_support::SceneTest {};

// A move asked for while another runs, without cutting it off, waits its turn: both moves are
// made and both callbacks run, each after its own move, with the changer idle in the callback.
TEST_F(ChangersTest, AMoveAskedDuringAnotherWaitsItsTurnAndIsNeverLost) {
  auto* go = engine().CreateGameObject("Mover");
  auto* changer = go->AddComponent<world::ProcPosChanger>();
  std::vector<std::string> journal;
  changer->ReplaceSmoothlyTo(
      Vec3(0, 0, 4), [&] { journal.push_back("first moving=" + std::to_string(changer->isMove)); }, 0.5f);
  changer->ReplaceSmoothlyTo(Vec3(2, 0, 0), [&] {
    journal.push_back("second at x=" + std::to_string(static_cast<int>(go->transform()->position().x)));
  });
  EXPECT_EQ(changer->QueuedMoves(), 1);
  Frames(40);  // 0.67 s: the first is done, the second (0.8 s) under way
  EXPECT_EQ(journal, std::vector<std::string>{"first moving=0"});
  EXPECT_TRUE(changer->isMove);
  Frames(60);
  EXPECT_EQ(journal, (std::vector<std::string>{"first moving=0", "second at x=2"}));
  EXPECT_FALSE(changer->isMove);
  EXPECT_NEAR(glm::length(go->transform()->position() - Vec3(2, 0, 0)), 0.f, 1e-4f);
}

TEST_F(ChangersTest, AMoveThatCutsInReplacesTheRunningOne) {
  auto* go = engine().CreateGameObject("Mover");
  auto* changer = go->AddComponent<world::ProcPosChanger>();
  int firstCalls = 0;
  changer->ReplaceSmoothlyTo(Vec3(0, 0, 4), [&] { ++firstCalls; });
  Frames(10);
  bool done = false;
  changer->ReplaceSmoothlyTo(
      Vec3(0, 3, 0), [&] { done = true; }, 0.2f, true);
  Frames(60);
  EXPECT_TRUE(done);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_NEAR(glm::length(go->transform()->position() - Vec3(0, 3, 0)), 0.f, 1e-4f);
}

// The stage's own sequence: a hide waits behind a running move, then the rise cuts in and, from
// its completion, the settle cuts in again. The waiting hide is dropped with the move it waited
// for, so nothing sinks the risen stage afterwards.
TEST_F(ChangersTest, ACutInDropsTheQueuedMovesSoAStaleHideNeverRunsAfterIt) {
  auto* go = engine().CreateGameObject("Stage");
  auto* changer = go->AddComponent<world::ProcPosChanger>();
  int hides = 0, settled = 0;
  changer->ReplaceSmoothlyTo(Vec3(0, -15, 0), nullptr, 0.25f);
  changer->ReplaceSmoothlyTo(
      Vec3(0, -15, 0), [&] { ++hides; }, 0.25f);
  ASSERT_EQ(changer->QueuedMoves(), 1);
  Frames(2);
  changer->ReplaceSmoothlyTo(
      Vec3(0, 1.5f, 0),
      [&] {
        changer->ReplaceSmoothlyTo(
            Vec3(0.f), [&] { ++settled; }, 0.3f, true);
      },
      0.5f, true);
  EXPECT_EQ(changer->QueuedMoves(), 0) << "the cut-in replaces everything asked before it";
  Frames(180);
  EXPECT_EQ(settled, 1);
  EXPECT_EQ(hides, 0);
  EXPECT_FALSE(changer->isMove);
  EXPECT_NEAR(go->transform()->position().y, 0.f, 1e-4f) << "the stage stays where it settled";
}

// Showing right after a hide started cuts the hide off: the object ends at its own scale.
TEST_F(ChangersTest, AShowDuringAHideEndsAtTheInitialScale) {
  auto* go = engine().CreateGameObject("Bubble");
  go->transform()->SetLocalScale(Vec3(2.f));
  auto* scaler = go->AddComponent<world::ProcScaleChanger>();
  Frames(1);
  int hidden = 0, shown = 0, shownAgain = 0;
  scaler->HideSmoothly([&] { ++hidden; });
  Frames(12);
  scaler->ShowSmoothly([&] { ++shown; });
  scaler->ShowSmoothly([&] { ++shownAgain; });
  Frames(200);
  EXPECT_EQ(hidden, 0) << "the hide was cut off";
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(shownAgain, 0) << "already shown: nothing";
  EXPECT_FALSE(scaler->isHidden);
  EXPECT_NEAR(go->transform()->localScale().x, 2.f, 1e-4f);
  scaler->HideSmoothly([&] { ++hidden; });
  Frames(60);
  EXPECT_EQ(hidden, 1);
  EXPECT_NEAR(go->transform()->localScale().x, 0.f, 1e-4f);
}

}  // namespace
