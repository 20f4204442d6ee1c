// Work the game repeats in steady play allocates nothing once warm: counted with the same
// operator-new counter the benchmarks use (bench/support/HeapCounter.cpp, linked into this program).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "meta/Currency.h"
#include "meta/quests/Quest.h"
#include "meta/quests/QuestManager.h"
#include "meta/tracking/CurrencyTracker.h"
#include "meta/tracking/StatisticRaisers.h"
#include "meta/tracking/VariableTracker.h"
#include "platform/data/AssetRef.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "support/HeapCounter.h"
#include "support/PrefsFileTest.h"

namespace {

using meta::VariableTracker;

class SteadyAllocationsTest : public testing_support::PrefsFileTest {
 protected:
  SteadyAllocationsTest() { VariableTracker::ResetStatics(); }
  ~SteadyAllocationsTest() override { VariableTracker::ResetStatics(); }
};

// The statistics follow the coins and count deliveries, and every change is saved at once into the
// preferences file's values: once the saved texts have grown to the values' length, the changes
// and their frames allocate nothing, and what was saved reads back after a restart.
TEST_F(SteadyAllocationsTest, StatisticsSavedAtEveryChangeAllocateNothingAndReadBack) {
  auto* coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
  ASSERT_NE(coins, nullptr);
  platform::GameObject* go = engine().CreateGameObject("Statistics");
  go->SetActive(false);  // configured before it wakes, as a scene file does
  auto* tracker = go->AddComponent<meta::CurrencyTracker>();
  tracker->KeyPrefix = "Currency.";
  tracker->Entries.push_back({platform::AssetRef<meta::Currency>(coins), false, ""});
  auto* counter = go->AddComponent<meta::StatisticCounter>();
  counter->_key = "Delivered Items";
  go->SetActive(true);
  const auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      coins->AddCount(i % 3 == 2 ? -2 : 3);
      counter->Raise();
      Frames(1);
    }
  };
  // Warm: the records' texts have grown to three-digit values.
  play(200);
  const long long before = bench::HeapAllocations();
  play(200);
  EXPECT_EQ(bench::HeapAllocations() - before, 0);

  const meta::VariableData earned = VariableTracker::GetData("Currency.Coins");
  Restart();
  VariableTracker::ResetStatics();
  const meta::VariableData read = VariableTracker::GetData("Currency.Coins");
  EXPECT_EQ(read.CurrentIntValue, earned.CurrentIntValue);
  EXPECT_EQ(read.MaxIntValue, earned.MaxIntValue);
  EXPECT_EQ(read.AddIntValue, earned.AddIntValue);
  EXPECT_EQ(read.ReducedIntValue, earned.ReducedIntValue);
  EXPECT_EQ(VariableTracker::GetData("Delivered Items").CurrentIntValue, 400);
}

// The HUD's quest button and the bot ask every active quest whether it is done, many times a frame:
// reading a quest's progress reads its statistic in place, whatever the length of its key.
TEST_F(SteadyAllocationsTest, ReadingAQuestsProgressAllocatesNothing) {
  meta::QuestManager::ResetStatics();
  auto* quest = platform::Resources::Load<meta::Quest>("Assets/Quests/DailyDistrict");
  ASSERT_NE(quest, nullptr);
  ASSERT_GT(quest->AttachedVariable.Key.size(), 15u) << "a key longer than a short string's own buffer";
  const meta::QuestData& record = meta::QuestManager::GiveQuest(quest);
  meta::VariableTracker::AddValue(quest->AttachedVariable.Key, std::int64_t{1});
  double progress = record.Progress();
  const long long before = bench::HeapAllocations();
  for (int i = 0; i < 100; ++i)
    progress += record.Progress() + record.Value() + record.EndValue() + (record.IsCompleted() ? 1.0 : 0.0);
  EXPECT_EQ(bench::HeapAllocations() - before, 0);
  EXPECT_GT(progress, 0.0);
  meta::QuestManager::ResetStatics();
}

}  // namespace
