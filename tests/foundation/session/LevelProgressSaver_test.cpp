/*
 * Checks that the saver stores level progress only when it has grown, on a timer and on pause, and
 * that the "NextLevel" key sets it back to 0. The fixture plugs in a fake progress source whose
 * value the tests set by hand, and collects what the saver announces in `updates`. Source,
 * listeners and value are reached through static functions, so the statics are reset around each
 * test. One test swaps in a real file store to see what is on disk.
 */
#include "foundation/prefs/LevelProgressSaver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/events/EventManager.h"
#include "foundation/prefs/GlobalParameters.h"
#include "foundation/prefs/ProgressStepView.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "support/SceneFixture.h"

using foundation::LevelProgressSaver;

namespace {

// Stands in for the level: `current` is what the saver will read, `shown` records what it asks to
// have restored.
struct FakeProgress : foundation::ILevelStepProgress {
  float current = 0.f;
  std::vector<float> shown;
  float CurrentProgress() const override { return current; }
  void RestoreProgress(float p) override { shown.push_back(p); }
};

class LevelProgressSaverTest : public testing_support::SceneTest {
 protected:
  LevelProgressSaverTest() {
    LevelProgressSaver::ResetStatics();
    LevelProgressSaver::SetProgression(&progress);
    LevelProgressSaver::LastResultUpdated().AddListener([this](float v) { updates.push_back(v); });
  }
  // The saver holds a pointer to `progress`. The destructor body runs before the members are
  // destroyed, so the pointer is dropped in time.
  ~LevelProgressSaverTest() override { LevelProgressSaver::ResetStatics(); }

  FakeProgress progress;
  std::vector<float> updates;
};

TEST_F(LevelProgressSaverTest, SavesOnlyGrowthOnItsIntervalAndOnPause) {
  EXPECT_EQ(LevelProgressSaver::LastLevelProgress(), 0.f);
  auto* saver = engine().CreateGameObject("Saver")->AddComponent<LevelProgressSaver>();
  Frames(1);
  progress.current = 0.5f;
  Frames(200, 0.02f);  // 4 s: not yet
  EXPECT_TRUE(updates.empty());
  // 200 frames of 0.02 s make 4 s and these 60 add 1.2 s, so the save falls between 4 and 5.2 s,
  // and happens once.
  Frames(60, 0.02f);
  EXPECT_EQ(updates, std::vector<float>{0.5f});

  progress.current = 0.25f;
  // 0.25 is below the stored 0.5, so even a pause neither announces nor writes it.
  saver->OnApplicationPause(true);
  EXPECT_EQ(updates, std::vector<float>{0.5f});
  EXPECT_FLOAT_EQ(platform::Prefs::GetFloat("LevelProgress"), 0.5f);

  progress.current = 0.75f;
  engine().SetApplicationPause(true);
  EXPECT_FLOAT_EQ(platform::Prefs::GetFloat("LevelProgress"), 0.75f);
}

TEST_F(LevelProgressSaverTest, WhatIsSavedOnPauseIsInTheFileBeforeTheNextFrame) {
  // The process id keeps test runs at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("pt-pause-save-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::Prefs::Use(platform::SqlitePrefs::Open(dir));
  engine().CreateGameObject("Saver")->AddComponent<LevelProgressSaver>();
  Frames(1);
  progress.current = 0.4f;
  engine().SetApplicationPause(true);
  // Stays -1 if the key is not in the file, which no real progress value would match.
  float stored = -1.f;
  // No frame has run since the pause, and a second store reads the file, so a value still waiting
  // in memory would not be found.
  for (const auto& entry : platform::SqlitePrefs::Open(dir)->LoadAll())
    if (entry.key == LevelProgressSaver::PrefsKey) stored = entry.floatValue;
  EXPECT_FLOAT_EQ(stored, 0.4f) << "read back by a fresh store on the same file";
  // Comes before the directory is deleted, because Prefs works on the store inside it up to here.
  platform::Prefs::Reset();
  std::filesystem::remove_all(dir);
}

TEST_F(LevelProgressSaverTest, NextLevelKeyResetsTheProgress) {
  engine().CreateGameObject("Saver")->AddComponent<LevelProgressSaver>();
  LevelProgressSaver::SetLastLevelProgress(0.6f);
  foundation::EventManager::Invoke("NextLevel");
  EXPECT_EQ(LevelProgressSaver::LastLevelProgress(), 0.f);
  // A single entry: setting 0.6 by hand did not touch the level's display, only the reset did.
  EXPECT_EQ(progress.shown, std::vector<float>{0.f});
}

TEST_F(LevelProgressSaverTest, WithoutAProgressionSaveDoesNothing) {
  LevelProgressSaver::SetProgression(nullptr);
  LevelProgressSaver::SetLastLevelProgress(0.3f);
  LevelProgressSaver::Save();
  LevelProgressSaver::RestoreValue();
  EXPECT_FLOAT_EQ(LevelProgressSaver::LastLevelProgress(), 0.3f);
  // Setting the value directly stores it without telling the listeners.
  EXPECT_TRUE(updates.empty());
}

TEST_F(LevelProgressSaverTest, StepViewReachesOnce) {
  foundation::ProgressStepView step;
  auto* visual = engine().CreateGameObject("Visual");
  visual->SetActive(false);
  step._visual = platform::Ref<platform::GameObject>(visual);
  int fired = 0;
  step._action.AddListener([&] { ++fired; });
  step.OnReached();
  // The step is already reached, so the action does not fire again. Clear takes back both the flag
  // and the visual.
  step.OnReached();
  EXPECT_TRUE(visual->activeSelf());
  EXPECT_EQ(fired, 1);
  step.Clear();
  EXPECT_FALSE(step.IsReached);
  EXPECT_FALSE(visual->activeSelf());
}

}  // namespace
