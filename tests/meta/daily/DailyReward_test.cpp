/*
 * Collects daily rewards at a fixed, hand-moved clock and checks the gems, coins, earned count and
 * stored preferences that result. A test typically sets the time, asks CanShow, calls Collect and
 * reads the balances. Run puts a restart in between, so what is checked after it must have come
 * from storage and not from memory. The currency objects are shared with the code under test: a
 * count set here is the money a collection spends.
 */
#include "meta/daily/DailyReward.h"

#include <gtest/gtest.h>

#include "meta/Currency.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Clock.h"
#include "support/PrefsFileTest.h"

namespace meta_test {
namespace {

using meta::daily::DailyReward;
using platform::Clock;

// The test calendar (tests/data/content): three days of 5, 7 and 9 gems; the second day costs 25
// coins, the others nothing; it starts over after the third. Coins start at 10, gems at 0.
class DailyRewardTest : public testing_support::PrefsFileTest {
 protected:
  DailyRewardTest() : PrefsFileTest(testing_support::TestContentDir()) {
    Clock::SetFixed(kStart);
    Load();
  }
  void Load() {
    gems = platform::Resources::Load<meta::Currency>("Assets/Currencies/Gems");
    coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
  }
  // A new run at the same clock.
  void Run() {
    // The time is read before Restart and fixed again after it, so the new run starts at the same
    // instant. Load comes last to fetch the currencies for that run.
    const std::int64_t now = Clock::NowTicks();
    Restart();
    Clock::SetFixed(now);
    Load();
  }
  static int Day() { return DailyReward::EarnedCount(); }

  static constexpr std::int64_t kStart = 638'000'000'000'000'000;  // a day in 2022
  static constexpr std::int64_t kDay = Clock::TicksPerDay;
  meta::Currency* gems = nullptr;
  meta::Currency* coins = nullptr;
};

TEST_F(DailyRewardTest, PaysOncePerPeriodOneDayFurtherEachTime) {
  EXPECT_TRUE(DailyReward::CanShow()) << "first launch: the timer was never started";
  EXPECT_TRUE(DailyReward::Collect());
  EXPECT_EQ(gems->Count(), 5);
  EXPECT_EQ(Day(), 1);
  EXPECT_FALSE(DailyReward::Collect()) << "once per period";
  Run();
  EXPECT_FALSE(DailyReward::CanShow()) << "a restart in the same period offers nothing";
  // One second short of a whole period; the two seconds added below end one second past it.
  Clock::Advance(kDay - Clock::TicksPerSecond);
  EXPECT_FALSE(DailyReward::CanShow());
  EXPECT_FALSE(DailyReward::Collect());
  EXPECT_EQ(gems->Count(), 5);
  Clock::Advance(2 * Clock::TicksPerSecond);
  EXPECT_TRUE(DailyReward::CanShow());
  // 30 coins cover the price of 25 and leave 5, while gems go from 5 to 5 + 7 = 12.
  coins->SetCount(30);
  EXPECT_TRUE(DailyReward::Collect());
  EXPECT_EQ(gems->Count(), 12);
  EXPECT_EQ(coins->Count(), 5) << "the second day's price is paid";
  EXPECT_EQ(Day(), 2);
  EXPECT_EQ(platform::Prefs::GetInt("Meta.Daily.CanTake", -1), 0);
}

TEST_F(DailyRewardTest, AClockSetBackGivesNothingExtra) {
  ASSERT_TRUE(DailyReward::CanShow());
  ASSERT_TRUE(DailyReward::Collect());
  // Each offset counts from kStart, not from the previous pass. Had the last pass begun the timer
  // anew 400 days back, the check at half a day after kStart would find a new period open.
  for (std::int64_t back : {Clock::TicksPerHour, 3 * kDay, 400 * kDay}) {
    Clock::SetFixed(kStart - back);
    Run();
    EXPECT_FALSE(DailyReward::CanShow()) << back;
    EXPECT_FALSE(DailyReward::Collect()) << back;
  }
  Clock::SetFixed(kStart + kDay / 2);
  EXPECT_FALSE(DailyReward::CanShow()) << "back to the present: still the same period";
  EXPECT_EQ(gems->Count(), 5);
  EXPECT_EQ(Day(), 1);
  Clock::SetFixed(kStart + kDay + 1);
  EXPECT_TRUE(DailyReward::CanShow()) << "the next day comes a whole period after the last";
}

TEST_F(DailyRewardTest, ARefusedPurchaseLosesNoDay) {
  ASSERT_TRUE(DailyReward::CanShow());
  ASSERT_TRUE(DailyReward::Collect());
  Clock::Advance(kDay + 1);
  ASSERT_TRUE(DailyReward::CanShow());
  ASSERT_EQ(coins->Count(), 10);
  EXPECT_FALSE(DailyReward::Collect()) << "the second day costs 25 coins";
  EXPECT_TRUE(DailyReward::CanEarn()) << "the period is still to collect";
  EXPECT_EQ(Day(), 1);
  EXPECT_EQ(gems->Count(), 5);
  EXPECT_EQ(coins->Count(), 10);
  Run();
  EXPECT_TRUE(DailyReward::CanShow()) << "and stays so after a restart";
  coins->SetCount(25);
  EXPECT_TRUE(DailyReward::Collect());
  EXPECT_EQ(Day(), 2);
  EXPECT_EQ(gems->Count(), 12);
}

TEST_F(DailyRewardTest, AFinishedCalendarStartsOverInTheNextPeriod) {
  // 100 coins cover the second day's price, so no collection is refused on the way to 5 + 7 + 9 =
  // 21 gems.
  coins->SetCount(100);
  for (int day = 1; day <= 3; ++day) {
    ASSERT_TRUE(DailyReward::CanShow()) << day;
    ASSERT_TRUE(DailyReward::Collect()) << day;
    EXPECT_EQ(Day(), day);
    Clock::Advance(kDay + 1);
  }
  EXPECT_EQ(gems->Count(), 21);
  EXPECT_TRUE(DailyReward::CanShow());
  EXPECT_EQ(Day(), 0) << "the count starts again";
  EXPECT_TRUE(DailyReward::Collect());
  EXPECT_EQ(gems->Count(), 26) << "the first day again";
  EXPECT_EQ(Day(), 1);
}

TEST_F(DailyRewardTest, AnUnreadableTimerRecordEndsThePeriodWithAWarning) {
  coins->SetCount(100);
  ASSERT_TRUE(DailyReward::CanShow());
  ASSERT_TRUE(DailyReward::Collect());
  // The clock stays at kStart throughout, so only the damaged record can open the period again.
  for (const char* stored : {"{\"DataForSerializable\":\"soon\"}", "[1,2]", "not json"}) {
    platform::Prefs::SetString("Meta.Daily.Timer", stored);
    Run();
    // Cleared after the restart, so the warning found below was logged by CanShow.
    log.Clear();
    EXPECT_TRUE(DailyReward::CanShow()) << stored;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Timer \"Meta.Daily.Timer\": DataForSerializable")) << stored;
    EXPECT_EQ(platform::Prefs::GetString("Meta.Daily.Timer"),
              "{\"DataForSerializable\":" + std::to_string(kStart) + "}")
        << "restarted now";
    // Uses up the period again; without this the next pass could find CanShow true whatever the
    // record held.
    ASSERT_TRUE(DailyReward::Collect());
  }
}

}  // namespace
}  // namespace meta_test
