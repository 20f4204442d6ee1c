/*
 * Checks step progression, the saver of its share, quest sets, the arena lock and two progress
 * presenters on scenes built from JSON text. Action lists in that text call OnItemAdded on counter
 * quests, so a test learns how often an action fired by reading a Count. A progression registers
 * itself with the static saver, which later saves and restores whichever one is registered. That
 * state outlives a scene, so the fixture resets it around each test.
 */
#include "world/progress/LevelStepProgression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/prefs/LevelProgressSaver.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "spawning/SpawnFixture.h"
#include "world/progress/ArenaLocker.h"
#include "world/progress/CollectionQuests.h"
#include "world/progress/LevelProgressPresenter.h"
#include "world/progress/LevelStepProgressPresenter.h"

namespace {

using world::CollectionQuest;
using world::LevelStepProgression;

// Scenes built from data by the registered names; each step's action counts on a quest of its own
// ("Fired/Step<i>"), so a test reads how often each action fired.
class StepsTest : public spawning_test::SpawnTest {
 protected:
  // The comma runs both resets as one statement, before the test body builds a progression that
  // will register itself.
  StepsTest() { LevelStepProgression::ResetStatics(), foundation::LevelProgressSaver::ResetStatics(); }
  // Runs before the base fixture's destructor, so the saver is reset before that fixture's own
  // teardown.
  ~StepsTest() override { foundation::LevelProgressSaver::ResetStatics(); }

  // Writes the scene as text: one object holding the progression, with a child counter for each
  // target. Step i's action names its counter by path, so targets {10, 20} give "Progress/Step0"
  // and "Progress/Step1". The action paths and the child names must agree, or the counts read back
  // would not be those of the steps.
  LevelStepProgression* BuildSteps(const std::vector<float>& targets, const std::string& name = "Progress") {
    std::string steps, counters;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      const std::string counter = name + "/Step" + std::to_string(i);
      // The comma goes before each entry but the first, so an empty target list still yields valid
      // empty arrays. A target of 10 is written as 10.000000, which JSON accepts.
      steps += std::string(i ? "," : "") + R"({ "TargetProgress": )" + std::to_string(targets[i]) +
               R"(, "_action": [ { "target": ")" + counter +
               R"(", "component": "CollectionQuest", "method": "OnItemAdded" } ] })";
      // The goal lies far above the number of firings in these tests, so a counter only counts and
      // does not reach it.
      counters += std::string(i ? "," : "") + R"({ "name": "Step)" + std::to_string(i) +
                  R"(", "components": [ { "type": "CollectionQuest", "Goal": 1000 } ] })";
    }
    // The counters are children of the named object, so two progressions with different names keep
    // separate counts.
    Build(R"([{ "name": ")" + name + R"(", "components": [ { "type": "LevelStepProgression", "_steps": [)" + steps +
          R"(] } ], "children": [)" + counters + "] }]");
    return Get<LevelStepProgression>(name);
  }
  // The counter of tests/data/content's one unlockable (Configs/UnlockConfig): one per processing.
  static int UnlockProcessings() { return std::stoi(platform::Prefs::GetString("counter.steps", "0")); }
  // Walks Step0, Step1 and so on until a path is not found, so the result has one entry per step
  // and is empty for a progression without steps.
  std::vector<int> Fired(const std::string& name = "Progress") {
    std::vector<int> counts;
    for (int i = 0; engine().Find(name + "/Step" + std::to_string(i)); ++i)
      counts.push_back(Get<CollectionQuest>(name + "/Step" + std::to_string(i))->Count());
    return counts;
  }
};

TEST_F(StepsTest, StepsAreReachedInOrderOnceEachAndTheShareIsOfTheLastTarget) {
  LevelStepProgression* progression = BuildSteps({10, 20, 30});
  std::vector<std::string> heard;
  // Scaled by a hundred and cut to a whole number: the share 25/30 reads as 83, while a step's
  // target of 10 reads as 1000.
  progression->ProgressChanged.Add([&](float v) { heard.push_back("progress " + std::to_string(int(v * 100))); });
  progression->StageChanged.Add([&](int i) { heard.push_back("stage " + std::to_string(i)); });

  progression->UpdateProgress(25.f);
  EXPECT_FLOAT_EQ(progression->CurrentProgress(), 25.f / 30.f);
  EXPECT_EQ(Fired(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(UnlockProcessings(), 2) << "each reached step processes the configured unlockables once";
  EXPECT_EQ(progression->GetReachedProgressLevels(), 2);
  // Each reached step reports its own absolute target, then the share closes the update.
  EXPECT_EQ(heard, (std::vector<std::string>{"progress 1000", "stage 0", "progress 2000", "stage 1", "progress 83"}));

  // A value equal to a target reaches it: 30 fires the third step and makes the share 30/30. Only
  // that one step is new, so the processings go from 2 to 3.
  progression->UpdateProgress(30.f);
  EXPECT_EQ(Fired(), (std::vector<int>{1, 1, 1})) << "reached steps do not fire again";
  EXPECT_EQ(UnlockProcessings(), 3);
  EXPECT_FLOAT_EQ(progression->CurrentProgress(), 1.f);

  // Clear forgets the progress and the reached steps but leaves the counter quests alone, so the
  // next update to 10 raises only the first count, from 1 to 2.
  progression->Clear();
  EXPECT_FLOAT_EQ(progression->CurrentProgress(), 0.f);
  EXPECT_EQ(progression->GetReachedProgressLevels(), 0);
  progression->UpdateProgress(10.f);
  EXPECT_EQ(Fired(), (std::vector<int>{2, 1, 1})) << "after Clear a step fires again";
}

TEST_F(StepsTest, SetStagePastTheEndAndAnEmptyListAreIgnored) {
  LevelStepProgression* progression = BuildSteps({5});
  // With a single step only index 0 exists; 1 is just past the end and -1 before the start, and
  // neither fires an action.
  progression->SetStage(1);
  progression->SetStage(-1);
  EXPECT_EQ(Fired(), (std::vector<int>{0}));
  LevelStepProgression* empty = BuildSteps({}, "Empty");
  // Without steps there is no last target to divide by, and the share stays 0.
  empty->UpdateProgress(3.f);
  EXPECT_FLOAT_EQ(empty->CurrentProgress(), 0.f);
}

// What the saver stores is the share; restoring it shows the same progress, not a share of it.
TEST_F(StepsTest, TheSaverStoresTheShareAndRestoresTheSameProgress) {
  LevelStepProgression* progression = BuildSteps({1, 2});
  ASSERT_EQ(foundation::LevelProgressSaver::Progression(), progression) << "the progression registers itself";
  // 1.5 of the last target 2 is the share 0.75; it passes the first target, 1, but not the second.
  progression->UpdateProgress(1.5f);
  foundation::LevelProgressSaver::Save();
  EXPECT_FLOAT_EQ(foundation::LevelProgressSaver::LastLevelProgress(), 0.75f);

  engine().Destroy(engine().Find("Progress"));
  // A frame is run before the check, so the registration need not vanish within the Destroy call
  // itself.
  Frames(1);
  EXPECT_EQ(foundation::LevelProgressSaver::Progression(), nullptr) << "a destroyed progression is forgotten";
  LevelStepProgression* next = BuildSteps({1, 2}, "Next");
  // The new progression registered itself when built, so the saver needs no argument. The share
  // 0.75 is turned back into 0.75 * 2 = 1.5, which fires the first step on the new counters. Taken
  // as an absolute value, 0.75 would reach no step and show 0.375.
  foundation::LevelProgressSaver::RestoreValue();
  EXPECT_FLOAT_EQ(next->CurrentProgress(), 0.75f);
  EXPECT_EQ(Fired("Next"), (std::vector<int>{1, 0}));
  foundation::LevelProgressSaver::Save();
  EXPECT_FLOAT_EQ(foundation::LevelProgressSaver::LastLevelProgress(), 0.75f);
}

TEST_F(StepsTest, AQuestSetCompletesOnTheItemThatBringsTheLastQuestToItsGoal) {
  Build(R"([{ "name": "Set", "components": [ { "type": "Stage",
      "_onCompleted": [ { "target": "Set/Done", "component": "CollectionQuest", "method": "OnItemAdded" } ] } ],
    "children": [ { "name": "A", "components": [ { "type": "CollectionQuest", "Goal": 3 } ] },
                  { "name": "B", "components": [ { "type": "CollectionQuest", "Goal": 1 } ] },
                  { "name": "Done", "components": [ { "type": "CollectionQuest", "Goal": 1000 } ] } ] }])");
  auto* set = Get<world::Stage>("Set");
  auto* a = Get<CollectionQuest>("Set/A");
  auto* b = Get<CollectionQuest>("Set/B");
  // Only the two quests belong to the set; the recorder does not.
  set->Quests = {platform::Ref<CollectionQuest>(a), platform::Ref<CollectionQuest>(b)};
  // Called once the list is filled; afterwards each quest must know its set, which the Parent
  // check at the end reads for A.
  set->Init();
  int completed = 0;
  set->Completed.Add([&] { ++completed; });
  auto done = [&] { return Get<CollectionQuest>("Set/Done")->Count(); };

  struct Add {
    CollectionQuest* quest;
    int completedAfter;
  };
  // A needs three items and B one. B meets its goal on the second add, but A has only one item
  // then; A's third item completes the set. One more item for B, already past its goal, reports
  // completion a second time.
  for (const Add& add : std::vector<Add>{{a, 0}, {b, 0}, {a, 0}, {a, 1}, {b, 2}}) {
    add.quest->OnItemAdded();
    EXPECT_EQ(completed, add.completedAfter);
    EXPECT_EQ(done(), add.completedAfter) << "the data-bound list follows the event";
  }
  EXPECT_EQ(a->Parent.Get(), set);
}

TEST_F(StepsTest, ResetTakesTheQuestsAmongTheChildren) {
  Build(R"([{ "name": "Set", "components": [ { "type": "Stage" } ],
    "children": [ { "name": "A", "components": [ { "type": "CollectionQuest", "Goal": 1 } ] },
                  { "name": "B", "components": [ { "type": "CollectionQuest", "Goal": 2 } ] } ] }])");
  auto* set = Get<world::Stage>("Set");
  int completed = 0;
  set->Completed.Add([&] { ++completed; });
  Get<CollectionQuest>("Set/A")->OnItemAdded();
  EXPECT_EQ(completed, 0) << "a set without quests never completes";
  // Until here the set's list is empty, so A's item completed nothing. Reset fills the list from
  // the child objects.
  set->Reset();
  ASSERT_EQ(set->Quests.size(), 2u);
  // B stands at 1 of 2. A already has the item it got before Reset, so B's next one completes the
  // set.
  Get<CollectionQuest>("Set/B")->OnItemAdded();
  EXPECT_EQ(completed, 0);
  Get<CollectionQuest>("Set/B")->OnItemAdded();
  EXPECT_EQ(completed, 1);
}

TEST_F(StepsTest, TheArenaLockerReportsOnlyChanges) {
  Build(R"([{ "name": "Arena", "components": [ { "type": "ArenaLocker", "_events": {
      "locked": [ { "target": "Arena/Locked", "component": "CollectionQuest", "method": "OnItemAdded" } ],
      "unlocked": [ { "target": "Arena/Unlocked", "component": "CollectionQuest", "method": "OnItemAdded" } ] } } ],
    "children": [ { "name": "Locked", "components": [ { "type": "CollectionQuest" } ] },
                  { "name": "Unlocked", "components": [ { "type": "CollectionQuest" } ] } ] }])");
  auto* arena = Get<world::ArenaLocker>("Arena");
  // The arena starts unlocked, so this call reports nothing. The five calls hold two real changes,
  // the first Lock and the Unlock after it, hence one count on each side.
  arena->Unlock();
  arena->Lock();
  arena->Lock();
  arena->Unlock();
  arena->Unlock();
  EXPECT_FALSE(arena->IsLocked());
  EXPECT_EQ(Get<CollectionQuest>("Arena/Locked")->Count(), 1);
  EXPECT_EQ(Get<CollectionQuest>("Arena/Unlocked")->Count(), 1);
}

TEST_F(StepsTest, TheSetsBarShowsCompletedSetsAndReachedStages) {
  Build(R"([{ "name": "Bar", "components": [ { "type": "RectTransform" }, { "type": "Image" },
      { "type": "ImageFillView", "FillingImage": { "ref": "Bar" } },
      { "type": "LevelProgressPresenter", "_stages": [ { "ref": "S1" }, { "ref": "S2" }, { "ref": "S3" }, { "ref": "S4" } ],
        "_view": { "ref": "Bar" } } ] },
    { "name": "S1", "components": [ { "type": "Stage" } ] }, { "name": "S2", "components": [ { "type": "Stage" } ] },
    { "name": "S3", "components": [ { "type": "Stage" } ] }, { "name": "S4", "components": [ { "type": "Stage" } ] }])");
  auto* presenter = Get<world::LevelProgressPresenter>("Bar");
  auto* image = Get<platform::Image>("Bar");
  // Four stages are listed, so each call adds a quarter to the fill.
  presenter->IncreaseProgress();
  EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
  presenter->IncreaseProgress();
  EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
  // Sets the fill outright to 3/4, whatever the earlier calls added up to.
  presenter->UpdateProgress(3, 4);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.75f);
}

// Each opened district binds the HUD's presenter again; it listens to the saver once, and not
// after it is gone. Its step marks follow the progression's reached steps.
TEST_F(StepsTest, ThePresenterListensOnceHoweverOftenItIsBoundAndStopsWhenDestroyed) {
  // Built before the presenter is bound, so that Init finds a progression whose StageChanged it
  // can listen to.
  LevelStepProgression* progression = BuildSteps({1, 2});
  Build(R"([{ "name": "Hud", "components": [ { "type": "LevelStepProgressPresenter",
      "_steps": [ { "_visual": { "ref": "Hud/Mark0" } }, { "_visual": { "ref": "Hud/Mark1" } } ] } ],
    "children": [ { "name": "Mark0", "active": false }, { "name": "Mark1", "active": false } ] }])");
  auto* presenter = Get<world::LevelStepProgressPresenter>("Hud");
  auto& saved = foundation::LevelProgressSaver::LastResultUpdated();
  presenter->Init(nullptr);
  presenter->Init(nullptr);
  presenter->Init(nullptr);
  EXPECT_EQ(saved.ListenerCount(), 1u);
  EXPECT_EQ(progression->StageChanged.Count(), 1u);

  // Reaches the target 1 but not 2, so only the first of the two initially inactive marks is
  // switched on.
  progression->UpdateProgress(1.f);
  EXPECT_TRUE(engine().Find("Hud/Mark0")->activeSelf());
  EXPECT_FALSE(engine().Find("Hud/Mark1")->activeSelf());

  engine().Destroy(engine().Find("Hud"));
  Frames(1);
  EXPECT_EQ(saved.ListenerCount(), 0u);
  EXPECT_EQ(progression->StageChanged.Count(), 0u);
  // Reaches the second step with the presenter gone; a listener left behind would be called here
  // on a destroyed object.
  progression->UpdateProgress(2.f);
}

}  // namespace
