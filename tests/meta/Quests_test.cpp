/*
 * Tests quests from the moment they are given until they expire, including their way through the
 * preferences. The clock is fixed by each test, so time passes only when the test moves it, and
 * QuestManager::Tick then compares, expires and saves the records. Progress comes from
 * VariableTracker statistics, measured from their state when the quest was given. The manager and
 * the tracker hold static state; the tests of saved quests reset both and reopen the file to
 * imitate a new run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "meta/quests/QuestManager.h"
#include "meta/quests/QuestsUpdater.h"
#include "meta/quests/RealTimeTimer.h"
#include "meta/tracking/VariableTracker.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/time/Clock.h"
#include "support/SceneFixture.h"

namespace meta_test {
namespace {

using meta::QuestManager;
using meta::VariableTracker;
using platform::Clock;

// The moment at which the tests start. Other times are written as kStart plus a number of seconds
// times kSecond, because the clock counts in ticks.
const std::int64_t kStart = Clock::FromDateTime(2026, 3, 14, 9, 30);
constexpr std::int64_t kSecond = Clock::TicksPerSecond;

class QuestsTest : public testing_support::SceneTest {
 protected:
  QuestsTest() {
    Clock::SetFixed(kStart);
    // Notes each expiry as the quest's name and its index, such as "DeliverTen@0", so that two
    // reports in one tick can be told apart.
    QuestManager::CompletionTimeOut().AddListener(
        [this](meta::QuestEvent e) { timedOut.push_back(e.data->Scriptable()->name + "@" + std::to_string(e.index)); });
  }
  static meta::Quest* Quest(const std::string& name) {
    auto* quest = platform::Resources::Load<meta::Quest>("Assets/Quests/" + name);
    EXPECT_NE(quest, nullptr) << name;
    return quest;
  }
  // Lists the names of the current records in their stored order.
  static std::vector<std::string> Active() {
    std::vector<std::string> names;
    for (const auto& record : QuestManager::QuestsData()) names.push_back(record->Scriptable()->name);
    return names;
  }
  std::vector<std::string> timedOut;
};

TEST_F(QuestsTest, ProgressCountsFromTheStatisticWhenTheQuestWasGiven) {
  VariableTracker::AddValue("Delivered Items", std::int64_t{25});
  VariableTracker::UpdateValue("Currency.Coins", std::int64_t{50});
  VariableTracker::UpdateValue("Best Load", std::int64_t{4});
  // These references are used after further quests have been given, so a record must keep its
  // address while the list grows.
  const meta::QuestData& deliver = QuestManager::GiveQuest(Quest("DeliverTen"));
  const meta::QuestData& spend = QuestManager::GiveQuest(Quest("SpendFive"));
  const meta::QuestData& best = QuestManager::GiveQuest(Quest("BestFive"));
  struct Step {
    const char* name;
    const char* key;
    std::int64_t update;  // the statistic's new value
    bool deliverDone, spendDone, bestDone;
  } steps[] = {
      {"nine more delivered", "Delivered Items", 34, false, false, false},
      {"the tenth", "Delivered Items", 35, true, false, false},
      {"coins earned do not count as spent", "Currency.Coins", 80, true, false, false},
      {"five spent", "Currency.Coins", 75, true, true, false},
      {"a best of 8 is 4 above the start", "Best Load", 8, true, true, false},
      {"a best of 9", "Best Load", 9, true, true, true},
      {"falling back keeps the best", "Best Load", 1, true, true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    VariableTracker::UpdateValue(s.key, s.update);
    EXPECT_EQ(deliver.IsCompleted(), s.deliverDone) << deliver.Value();
    EXPECT_EQ(spend.IsCompleted(), s.spendDone) << spend.Value();
    EXPECT_EQ(best.IsCompleted(), s.bestDone) << best.Value();
  }
  // The goals are kept differently: delivering ends at 10 counted from the start, while the best
  // ends at the absolute value 4 + 5 = 9.
  EXPECT_DOUBLE_EQ(deliver.EndValue(), 10.0);
  EXPECT_DOUBLE_EQ(best.StartValue(), 4.0);
  EXPECT_DOUBLE_EQ(best.EndValue(), 9.0);
}

TEST_F(QuestsTest, RealTimeQuestsExpireAtTheirMomentAndAClockSetBackExpiresNothing) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> clock;  // seconds from the moment the quest was given, one tick each
    bool expired;
  } cases[] = {
      {"59 s later", {59}, false},
      {"60 s later", {60}, true},
      {"a day back", {-86400}, false},
      {"a day back, then back to 59 s", {-86400, 59}, false},
      {"a day back, then 60 s", {-86400, 60}, true},
      {"a year back", {-365 * 86400}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clock::SetFixed(kStart);
    timedOut.clear();
    // An expired record leaves the list, so this pointer is read below only in the rows where the
    // quest is still there.
    const meta::QuestData* record = &QuestManager::GiveQuest(Quest("DeliverTen"));
    for (std::int64_t seconds : c.clock) {
      Clock::SetFixed(kStart + seconds * kSecond);
      QuestManager::Tick(0.9f);
    }
    EXPECT_EQ(QuestManager::QuestsData().empty(), c.expired);
    EXPECT_EQ(timedOut, c.expired ? std::vector<std::string>{"DeliverTen@0"} : std::vector<std::string>{});
    if (!c.expired) {
      // The record's time follows the clock backwards as well. At 59 s the remaining time is 60 -
      // 59 = 1 s, the smallest in the table.
      EXPECT_EQ(record->Time(), kStart + c.clock.back() * kSecond);
      EXPECT_GE(*record->TryGetRemainingTime(), 1 * kSecond);
      // Leaves the list empty for the next row, whose quest must again be reported at index 0.
      QuestManager::RemoveQuest(record);
    }
  }
}

TEST_F(QuestsTest, EveryRecordKeepsItsOwnClockAndExpiriesInOneTickAreAllReported) {
  QuestManager::GiveQuest(Quest("DeliverTen"));
  QuestManager::GiveQuest(Quest("SpendFive"));
  Clock::SetFixed(kStart + 30 * kSecond);
  QuestManager::GiveQuest(Quest("DeliverTen"));  // the same definition once more, 30 s later
  Clock::SetFixed(kStart + 60 * kSecond);
  QuestManager::Tick(0.9f);
  // SpendFive is reported at index 1, its place before the tick, although the record in front of
  // it expires in the same tick.
  EXPECT_EQ(timedOut, (std::vector<std::string>{"DeliverTen@0", "SpendFive@1"}));
  EXPECT_EQ(Active(), std::vector<std::string>{"DeliverTen"});
  // Both DeliverTen records share a name, so the start time shows that the later one survived. At
  // 60 s it has used up only 30 s of its own time.
  EXPECT_EQ(QuestManager::QuestsData()[0]->StartTime(), kStart + 30 * kSecond);
  EXPECT_EQ(platform::Prefs::GetInt("Quests.Count"), 1);
  Clock::SetFixed(kStart + 90 * kSecond);
  QuestManager::Tick(0.9f);
  EXPECT_TRUE(QuestManager::QuestsData().empty());
}

TEST_F(QuestsTest, PlayTimeLifetimeCountsWholeSecondsAndCarriesTheFractions) {
  const meta::QuestData* record = &QuestManager::GiveQuest(Quest("PlayMinute"));
  // 85 ticks of 0.7 s are 59.5 s, which counts as 59 whole seconds; the next tick makes 60.2 s and
  // ends the quest. If the fraction were dropped at each tick, the count would never leave 0. The
  // fixed clock does not move here, so only the tick lengths can drive this lifetime.
  for (int tick = 1; tick <= 85; ++tick) QuestManager::Tick(0.7f);
  ASSERT_EQ(QuestManager::QuestsData().size(), 1u);
  EXPECT_EQ(record->Time(), 59 * kSecond);
  QuestManager::Tick(0.7f);
  EXPECT_TRUE(QuestManager::QuestsData().empty());
}

TEST_F(QuestsTest, EachTickSavesEveryRecordAsItsWholeText) {
  // Records whose clocks write times of growing and shrinking length, saved through the kept buffers.
  QuestManager::GiveQuest(Quest("PlayMinute"));
  QuestManager::GiveQuest(Quest("DeliverTen"));
  QuestManager::GiveQuest(Quest("BestFive"));
  // The offsets stay below 60 s and the ticks add up to less than 4 s of play, so no record
  // expires and all three are compared each time.
  const std::int64_t clocks[] = {1, 30, -86400 * 365, 20, 45};
  for (std::int64_t seconds : clocks) {
    SCOPED_TRACE(seconds);
    Clock::SetFixed(kStart + seconds * kSecond);
    QuestManager::Tick(seconds == 1 ? 0.1f : 0.9f);
    const auto& records = QuestManager::QuestsData();
    ASSERT_EQ(records.size(), 3u);
    // The saved text must equal what the record writes now, so characters left over from a longer
    // earlier text would show up here.
    for (std::size_t i = 0; i < records.size(); ++i)
      EXPECT_EQ(platform::Prefs::GetString("Quests." + std::to_string(i)), records[i]->ToJson()) << i;
  }
}

TEST_F(QuestsTest, TheUpdaterTicksTheQuestsOnGameTime) {
  meta::QuestsUpdater::CreateUpdater();
  meta::QuestsUpdater::CreateUpdater();
  // The second call must not add another updater, or quests would be ticked twice.
  EXPECT_EQ(engine().FindObjectsOfType<meta::QuestsUpdater>().size(), 1u);
  QuestManager::GiveQuest(Quest("DeliverTen"));
  Clock::SetFixed(kStart + 61 * kSecond);
  Frames(45);  // 0.75 s: the first tick is due at 0.9 s
  // The clock is already past the quest's 60 s, but expiry is noticed only at a tick. After 15
  // more frames 1 s of game time has passed and the tick at 0.9 s has run.
  EXPECT_EQ(QuestManager::QuestsData().size(), 1u);
  Frames(15);
  EXPECT_TRUE(QuestManager::QuestsData().empty());
  EXPECT_EQ(timedOut, std::vector<std::string>{"DeliverTen@0"});
}

TEST_F(QuestsTest, RefillTimersTimeOutAfterTheirPeriodOnly) {
  meta::RealTimeTimer timer("Meta.QuestsRefushTime.Daily", 86400);
  EXPECT_TRUE(timer.IsTimeOut()) << "never reset";
  timer.ResetTimerToNow();
  EXPECT_EQ(platform::Prefs::GetString("Meta.QuestsRefushTime.Daily"),
            "{\"DataForSerializable\":" + std::to_string(kStart) + "}");
  struct Case {
    std::int64_t seconds;
    bool timedOut;
  } cases[] = {{86400, false}, {86401, true}, {-86400 * 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Clock::SetFixed(kStart + c.seconds * kSecond);
    // A new timer under the same key, so the start has to come from the preferences and not from
    // the object that was reset.
    meta::RealTimeTimer reread("Meta.QuestsRefushTime.Daily", 86400);
    EXPECT_EQ(reread.IsTimeOut(), c.timedOut);
  }
  platform::Prefs::SetString("Meta.QuestsRefushTime.Weekly", "{\"DataForSerializable\":\"soon\"}");
  meta::RealTimeTimer damaged("Meta.QuestsRefushTime.Weekly", 604800);
  // After the call the preferences hold the current time as the new start, which the last check
  // compares as text.
  EXPECT_FALSE(damaged.IsTimeOut()) << "a damaged start begins a new period instead of emptying the section";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Meta.QuestsRefushTime.Weekly"));
  EXPECT_EQ(platform::Prefs::GetString("Meta.QuestsRefushTime.Weekly"),
            "{\"DataForSerializable\":" + std::to_string(Clock::NowTicks()) + "}");
}

// Quests in the real preferences file of a private data folder.
class SavedQuestsTest : public QuestsTest {
 protected:
  SavedQuestsTest() {
    // The process id and test name keep tests that run at the same time out of each other's
    // folder.
    dir = std::filesystem::temp_directory_path() / ("pt-quests-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    platform::Prefs::Use(platform::SqlitePrefs::Open(dir));
  }
  ~SavedQuestsTest() override {
    // The file is let go before its folder is removed.
    platform::Prefs::Reset();
    std::filesystem::remove_all(dir);
  }
  // A new run: the file flushed and opened again, the quests and statistics forgotten.
  void Restart() {
    // The flush comes first, so that values still waiting to be written are in the file before it
    // is closed. The static state has to go too, or the quests in memory would hide what the file
    // holds.
    platform::Prefs::Flush();
    platform::Prefs::Reset();
    QuestManager::ResetStatics();
    VariableTracker::ResetStatics();
    platform::Prefs::Use(platform::SqlitePrefs::Open(dir));
  }
  std::filesystem::path dir;
};

TEST_F(SavedQuestsTest, QuestsSurviveARestartWithTheirStartAndClock) {
  VariableTracker::AddValue("Delivered Items", std::int64_t{25});
  QuestManager::GiveQuest(Quest("DeliverTen"));
  Clock::SetFixed(kStart + 20 * kSecond);
  QuestManager::GiveQuest(Quest("BestFive"));
  QuestManager::Tick(0.9f);
  Restart();
  ASSERT_EQ(Active(), (std::vector<std::string>{"DeliverTen", "BestFive"}));
  const meta::QuestData& deliver = *QuestManager::QuestsData()[0];
  EXPECT_EQ(deliver.StartTime(), kStart);
  // The record's last tick was at 20 s, which leaves 60 - 20 = 40 s after the restart.
  EXPECT_EQ(deliver.Time(), kStart + 20 * kSecond);
  EXPECT_EQ(deliver.StartData().AddIntValue, 25);
  EXPECT_EQ(*deliver.TryGetRemainingTime(), 40 * kSecond);
  // BestFive has no time limit, so there is no remaining time to return.
  EXPECT_FALSE(QuestManager::QuestsData()[1]->TryGetRemainingTime());
  // The total goes from the restored 25 to 35. This completes the quest only if the statistic and
  // its value at the quest's start both came back.
  VariableTracker::AddValue("Delivered Items", std::int64_t{10});
  EXPECT_TRUE(deliver.IsCompleted());
  // The quest is completed by now, yet its time still runs out at 60 s and it is gone after the
  // next restart. The reference to it is not used past this tick.
  Clock::SetFixed(kStart + 60 * kSecond);
  QuestManager::Tick(0.9f);
  Restart();
  EXPECT_EQ(Active(), std::vector<std::string>{"BestFive"});
}

TEST_F(SavedQuestsTest, UnreadableRecordsAreSkippedAndTheRestKept) {
  QuestManager::GiveQuest(Quest("DeliverTen"));
  QuestManager::GiveQuest(Quest("SpendFive"));
  QuestManager::GiveQuest(Quest("BestFive"));
  // No tick has run yet, so giving a quest must already have saved it.
  const std::string good2 = platform::Prefs::GetString("Quests.2");
  std::string unknown = platform::Prefs::GetString("Quests.1");
  // Nine is the length of "SpendFive". The record stays well formed but names a quest asset that
  // cannot be found.
  unknown.replace(unknown.find("SpendFive"), 9, "Vanished");
  platform::Prefs::SetString("Quests.1", unknown);
  // Raises the count so that the three records written below are read as well: one naming an asset
  // outside the quests folder, one cut off in the middle, and a second copy of a good one.
  platform::Prefs::SetInt("Quests.Count", 6);
  platform::Prefs::SetString("Quests.3", "{\"Scriptable\":\"Configs/QuestsConfig\",\"StartTime\":0,\"Time\":0}");
  platform::Prefs::SetString("Quests.4", "{\"Scriptable\":");
  platform::Prefs::SetString("Quests.5", good2);
  Restart();
  // Three bad records are skipped and the rest keep their order. The same quest may appear twice,
  // since records are not merged by name.
  EXPECT_EQ(Active(), (std::vector<std::string>{"DeliverTen", "BestFive", "BestFive"}));
  for (const char* key : {"Quests.1", "Quests.3", "Quests.4"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, std::string(key) + ":"));
  }
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Assets/Quests/Vanished"));
  // The list is saved again without gaps: the count falls from 6 to 3 and the record once in slot
  // 2 moves up to slot 1.
  EXPECT_EQ(platform::Prefs::GetInt("Quests.Count"), 3);
  EXPECT_EQ(platform::Prefs::GetString("Quests.1"), good2);
  Restart();
  // A further restart reads the rewritten list and loses nothing more.
  EXPECT_EQ(Active().size(), 3u);
}

}  // namespace
}  // namespace meta_test
