#pragma once
#include <cstdint>

namespace platform {

// A local calendar date and time of day, as Clock::ToDateTime splits a tick count.
struct DateTimeParts {
  int year = 1;
  int month = 1;      // 1..12
  int day = 1;        // 1..31
  int hour = 0;       // 0..23
  int minute = 0;     // 0..59
  int second = 0;     // 0..59
  int dayOfWeek = 1;  // 0 = Sunday .. 6 = Saturday (0001-01-01 was a Monday)
};

// The real-time clock: local date-time ticks, 100 ns each, counted from 0001-01-01 00:00:00
// local time on the proleptic Gregorian calendar (the same numbers as .NET DateTime.Ticks).
// Integer maths throughout; valid range 0001-01-01 .. 9999-12-31 23:59:59.9999999.
// Tests pin or move the clock with SetFixed/Advance; UseSystem goes back to the wall clock.
class Clock {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
  static constexpr std::int64_t MinTicks = 0;
  static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;  // 9999-12-31 23:59:59.9999999

  // Now, in local ticks: the fixed value while one is set, else the system clock in the local
  // time zone (plus whatever Advance added).
  static std::int64_t NowTicks();

  static void SetFixed(std::int64_t ticks);
  // Moves the clock by `ticks` (may be negative): the fixed value, or an offset on the system clock.
  static void Advance(std::int64_t ticks);
  // Back to the system clock with no offset.
  static void UseSystem();
  static bool IsFixed();

  // Throws std::out_of_range naming the bad part (year 1..9999, month 1..12, day in month,
  // hour 0..23, minute 0..59, second 0..59).
  static std::int64_t FromDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // Ticks outside the valid range clamp to it; sub-second ticks are dropped.
  static DateTimeParts ToDateTime(std::int64_t ticks);
  // 1..366.
  static int DayOfYear(std::int64_t ticks);
  // 0 = Sunday .. 6 = Saturday.
  static int DayOfWeek(std::int64_t ticks);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
};

}  // namespace platform
