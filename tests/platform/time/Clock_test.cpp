/*
 * Checks the conversion between calendar dates and ticks, and the clock that can be frozen,
 * shifted or left to follow the system. Known dates anchor the conversion, a walk over the whole
 * calendar checks the days between them, and further tests cover bad or out-of-range input. The
 * clock's mode and offset are global, so the fixture returns to the system clock after each test.
 */
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace platform {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::UseSystem(); }
};

// One date with its expected ticks, in units of 100 ns counted from 1 January of year 1. Weekdays
// count from Sunday as 0, so the Monday that starts year 1 is 1. Days of the year count from 1:
// both 1 March 1900 and 29 February 2000 are day 60, since only 2000 is a leap year.
struct KnownDate {
  int year, month, day, hour, minute, second;
  std::int64_t ticks;
  int dayOfWeek;
  int dayOfYear;
};

// Reference values: .NET DateTime ticks of the same dates (1970 and 1601 are the Unix and
// Windows file-time epochs).
constexpr KnownDate kKnownDates[] = {
    {1, 1, 1, 0, 0, 0, 0, 1, 1},
    {1601, 1, 1, 0, 0, 0, 504'911'232'000'000'000, 1, 1},
    {1900, 3, 1, 0, 0, 0, 599'317'056'000'000'000, 4, 60},
    {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000, 4, 1},
    {2000, 2, 29, 0, 0, 0, 630'873'792'000'000'000, 2, 60},
    {2024, 2, 29, 13, 45, 30, 638'448'111'300'000'000, 4, 60},
    {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000, 5, 365},
};

TEST_F(ClockTest, KnownDatesConvertBothWays) {
  for (const KnownDate& k : kKnownDates) {
    SCOPED_TRACE(k.year);
    EXPECT_EQ(Clock::FromDateTime(k.year, k.month, k.day, k.hour, k.minute, k.second), k.ticks);
    const DateTimeParts d = Clock::ToDateTime(k.ticks);
    EXPECT_EQ(d.year, k.year);
    EXPECT_EQ(d.month, k.month);
    EXPECT_EQ(d.day, k.day);
    EXPECT_EQ(d.hour, k.hour);
    EXPECT_EQ(d.minute, k.minute);
    EXPECT_EQ(d.second, k.second);
    EXPECT_EQ(d.dayOfWeek, k.dayOfWeek);
    EXPECT_EQ(Clock::DayOfWeek(k.ticks), k.dayOfWeek);
    EXPECT_EQ(Clock::DayOfYear(k.ticks), k.dayOfYear);
  }
}

// Walks every day of the calendar: each converts back to itself, the next day is exactly one
// day of ticks later, and the weekday and day of year advance in step.
TEST_F(ClockTest, EveryDayRoundTripsAndAdvancesByOneDay) {
  DateTimeParts previous = Clock::ToDateTime(0);
  int dayOfYear = 1;
  // Whole division drops the time of day, which leaves the index of the last calendar day.
  const std::int64_t lastDay = Clock::MaxTicks / Clock::TicksPerDay;
  for (std::int64_t day = 1; day <= lastDay; ++day) {
    const std::int64_t ticks = day * Clock::TicksPerDay;
    const DateTimeParts d = Clock::ToDateTime(ticks);
    // ASSERT stops at the first bad day; EXPECT could print millions of failures.
    ASSERT_EQ(Clock::FromDateTime(d.year, d.month, d.day), ticks) << day;
    ASSERT_EQ(d.dayOfWeek, (previous.dayOfWeek + 1) % 7) << day;
    // When the year changes, the counter still holds the last day number of the old year, which
    // must equal that year's length. Setting it to 0 lets the increment below make 1 January day
    // 1.
    if (d.year != previous.year) {
      ASSERT_EQ(d.year, previous.year + 1);
      ASSERT_EQ(dayOfYear, Clock::IsLeapYear(previous.year) ? 366 : 365) << previous.year;
      dayOfYear = 0;
    }
    ASSERT_EQ(Clock::DayOfYear(ticks), ++dayOfYear) << day;
    previous = d;
  }
  EXPECT_EQ(previous.year, 9999);
  EXPECT_EQ(previous.month, 12);
  EXPECT_EQ(previous.day, 31);
}

TEST_F(ClockTest, LeapYearsFollowTheGregorianRule) {
  struct Case {
    int year;
    bool leap;
  };
  // Century years are leap years only when divisible by 400, which separates 1900 and 2100 from
  // 2000 and 2400.
  for (const Case c : {Case{1900, false}, Case{2000, true}, Case{2023, false}, Case{2024, true}, Case{2100, false},
                       Case{2400, true}, Case{4, true}, Case{1, false}}) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(Clock::IsLeapYear(c.year), c.leap);
    EXPECT_EQ(Clock::DaysInMonth(c.year, 2), c.leap ? 29 : 28);
    EXPECT_EQ(Clock::DayOfYear(Clock::FromDateTime(c.year, 12, 31)), c.leap ? 366 : 365);
    // 1 March comes after 31 days of January and 28 or 29 of February, so it is day 60 or 61.
    EXPECT_EQ(Clock::DayOfYear(Clock::FromDateTime(c.year, 3, 1)), c.leap ? 61 : 60);
  }
}

TEST_F(ClockTest, TimeOfDayDropsSubSecondTicks) {
  // The last tick within second 30. The parts still read 30, and one more tick turns them to 31.
  const std::int64_t t = Clock::FromDateTime(2024, 5, 17, 13, 45, 30) + Clock::TicksPerSecond - 1;
  const DateTimeParts d = Clock::ToDateTime(t);
  EXPECT_EQ(d.hour, 13);
  EXPECT_EQ(d.minute, 45);
  EXPECT_EQ(d.second, 30);
  EXPECT_EQ(Clock::ToDateTime(t + 1).second, 31);
  EXPECT_EQ(Clock::ToDateTime(Clock::FromDateTime(2024, 5, 17) - 1).day, 16);
}

TEST_F(ClockTest, InvalidPartsThrowNamingThePart) {
  struct Case {
    int y, mo, d, h, mi, s;
    const char* part;
  };
  for (const Case c :
       {Case{0, 1, 1, 0, 0, 0, "year"}, Case{10000, 1, 1, 0, 0, 0, "year"}, Case{2024, 13, 1, 0, 0, 0, "month"},
        Case{2024, 0, 1, 0, 0, 0, "month"}, Case{2023, 2, 29, 0, 0, 0, "day"}, Case{2024, 4, 31, 0, 0, 0, "day"},
        Case{2024, 1, 1, 24, 0, 0, "hour"}, Case{2024, 1, 1, 0, 60, 0, "minute"}, Case{2024, 1, 1, 0, 0, 60, "second"},
        Case{2024, 1, 1, 0, 0, -1, "second"}}) {
    SCOPED_TRACE(c.part);
    try {
      (void)Clock::FromDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
      // Reached only when the call did not throw. The exception text must also contain the name of
      // the offending part.
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
      EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
    }
  }
}

TEST_F(ClockTest, TicksOutsideTheCalendarClamp) {
  // Ticks before the calendar read as its first day, and ticks beyond it as its last second,
  // without throwing.
  const DateTimeParts low = Clock::ToDateTime(-Clock::TicksPerDay);
  EXPECT_EQ(low.year, 1);
  EXPECT_EQ(low.day, 1);
  const DateTimeParts high = Clock::ToDateTime(INT64_MAX);
  EXPECT_EQ(high.year, 9999);
  EXPECT_EQ(high.second, 59);
}

TEST_F(ClockTest, FixedClockMovesOnlyWhenAdvanced) {
  const std::int64_t start = Clock::FromDateTime(2024, 3, 10, 23, 59, 59);
  Clock::SetFixed(start);
  EXPECT_TRUE(Clock::IsFixed());
  EXPECT_EQ(Clock::NowTicks(), start);
  EXPECT_EQ(Clock::NowTicks(), start);

  // One second past 23:59:59 lands exactly on midnight of the 11th; two days back from there is
  // the 9th.
  Clock::Advance(Clock::TicksPerSecond);
  EXPECT_EQ(Clock::NowTicks(), Clock::FromDateTime(2024, 3, 11));
  Clock::Advance(-2 * Clock::TicksPerDay);
  EXPECT_EQ(Clock::ToDateTime(Clock::NowTicks()).day, 9);

  // Moving past either end of the calendar stops there.
  Clock::Advance(-Clock::MaxTicks);
  EXPECT_EQ(Clock::NowTicks(), Clock::MinTicks);
  Clock::Advance(INT64_MAX);
  EXPECT_EQ(Clock::NowTicks(), Clock::MaxTicks);
}

TEST_F(ClockTest, SystemClockReadsPresentLocalTimeAndTakesAnOffset) {
  // Freezing the clock first proves that UseSystem really leaves the fixed mode.
  Clock::SetFixed(0);
  Clock::UseSystem();
  EXPECT_FALSE(Clock::IsFixed());
  const std::int64_t a = Clock::NowTicks();
  EXPECT_GE(Clock::ToDateTime(a).year, 2024);
  EXPECT_LE(Clock::ToDateTime(a).year, 2200);

  Clock::Advance(Clock::TicksPerDay);
  const std::int64_t b = Clock::NowTicks();
  // A day later, give or take a daylight-saving switch between the two reads.
  EXPECT_GE(b - a, Clock::TicksPerDay - Clock::TicksPerHour - Clock::TicksPerMinute);
  EXPECT_LE(b - a, Clock::TicksPerDay + Clock::TicksPerHour + Clock::TicksPerMinute);

  // UseSystem also drops the offset, so the time falls back by about a day. Half a day of slack
  // keeps the check clear of a clock change.
  Clock::UseSystem();
  EXPECT_LT(Clock::NowTicks(), b - Clock::TicksPerDay / 2);
}

}  // namespace
}  // namespace platform
