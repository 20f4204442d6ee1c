/*
 * Tests two components that take a started and a completed callback through Init: one completes on
 * explicit OnCompleted calls, the other once enough frame time has passed. The callbacks append
 * words to a journal in the fixture, so comparing it checks both how often and in which order they
 * ran. Frames moves time on by a number of frames of a given length in seconds.
 */
#include "utilities/TriggerProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UtilitiesFixture.h"

using utilities::AnimationTriggerProvider;
using utilities::DelayTriggerProvider;

namespace {

class TriggerProviderTest : public utilities_test::UtilitiesTest {
 protected:
  std::vector<std::string> journal;
  std::function<void()> Note(std::string what) {
    // The lambda copies the word but reaches the journal through this, so it must not run after
    // the fixture is gone.
    return [this, what] { journal.push_back(what); };
  }
};

TEST_F(TriggerProviderTest, AnimationTriggerRunsEachCallbackOnce) {
  auto* trigger = engine().CreateGameObject("anim")->AddComponent<AnimationTriggerProvider>();
  trigger->Init(Note("started"), Note("completed"));
  EXPECT_EQ(journal, std::vector<std::string>{"started"});
  // Init has already run the started callback, so this call must add no second entry.
  trigger->OnStarted();
  trigger->OnCompleted();
  trigger->OnCompleted();
  EXPECT_EQ(journal, (std::vector<std::string>{"started", "completed"}));
}

TEST_F(TriggerProviderTest, DelayTriggerCompletesAfterItsDelay) {
  auto* trigger = engine().CreateGameObject("delay")->AddComponent<DelayTriggerProvider>();
  trigger->SetDelay(0.3f);
  trigger->Init(Note("started"), Note("completed"));
  EXPECT_EQ(journal, std::vector<std::string>{"started"});
  // Five frames make 0.25 s, short of the delay; the two below make 0.35 s, a frame past it.
  Frames(5, 0.05f);
  EXPECT_EQ(journal.size(), 1u);
  Frames(2, 0.05f);
  EXPECT_EQ(journal, (std::vector<std::string>{"started", "completed"}));
  EXPECT_EQ(trigger->PendingCount(), 0u);
}

// Two Inits while the first is pending: each completion runs, at its own time.
TEST_F(TriggerProviderTest, OverlappingInitsKeepEveryCompletion) {
  auto* trigger = engine().CreateGameObject("delay")->AddComponent<DelayTriggerProvider>();
  trigger->SetDelay(0.2f);
  trigger->Init(nullptr, Note("first"));
  Frames(2, 0.05f);
  // This wait starts at 0.1 s and so ends at 0.3 s, on the sixth frame.
  trigger->Init(nullptr, Note("second"));
  EXPECT_EQ(trigger->PendingCount(), 2u);
  Frames(2, 0.05f);  // 0.2 s after the first
  EXPECT_EQ(journal, std::vector<std::string>{"first"});
  Frames(2, 0.05f);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  Frames(5, 0.05f);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TriggerProviderTest, DestroyedDelayTriggerNeverCompletes) {
  auto* trigger = engine().CreateGameObject("delay")->AddComponent<DelayTriggerProvider>();
  // With no started callback, an entry in the journal could only be the completion.
  trigger->Init(nullptr, Note("completed"));
  engine().Destroy(trigger->gameObject());
  Frames(20, 0.05f);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
