/*
 * Supplies the current local time as 100-ns ticks counted from 0001-01-01 and converts between
 * ticks and calendar parts. NowTicks returns either a pinned value or the system's local time plus
 * an offset; SetFixed, Advance and UseSystem switch and move these through shared atomics.
 * Calendar work goes through a day count relative to 1970-01-01, shifted by kDaysToUnixEpoch. Tick
 * inputs are clamped to the valid range, whereas date parts out of range throw.
 */
#include "platform/time/Clock.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;

std::atomic<bool> g_fixed{false};
std::atomic<std::int64_t> g_fixedTicks{0};
std::atomic<std::int64_t> g_offset{0};

std::int64_t ClampTicks(std::int64_t ticks) {
  return ticks < Clock::MinTicks ? Clock::MinTicks : (ticks > Clock::MaxTicks ? Clock::MaxTicks : ticks);
}

// Adds without overflow, then clamps to the valid range.
std::int64_t AddClamped(std::int64_t a, std::int64_t b) {
  std::int64_t sum;
  // Overflow needs both operands to have the same sign, so the sign of b tells which limit was
  // passed.
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? Clock::MaxTicks : Clock::MinTicks;
  return ClampTicks(sum);
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
  // 719468 = 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days before dividing by 365. On the last day of an era, doe 146096 gives
  // 145999 / 365 = 399, not 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March: 0 is March, 9 is December, 10 is January.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

std::string IntText(int value) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

void CheckRange(const char* part, int value, int lo, int hi) {
  if (value >= lo && value <= hi) return;
  throw std::out_of_range("Clock::FromDateTime: " + std::string(part) + " " + IntText(value) + " is outside " +
                          IntText(lo) + ".." + IntText(hi));
}

std::int64_t SystemLocalTicks() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  const std::int64_t sinceEpoch = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(now).count();
  std::int64_t seconds = sinceEpoch / Clock::TicksPerSecond;
  std::int64_t fraction = sinceEpoch % Clock::TicksPerSecond;
  // Division truncates toward zero, so times before 1970 are adjusted to a fraction in [0, one
  // second): -1 tick becomes second -1 with fraction 9,999,999.
  if (fraction < 0) {
    fraction += Clock::TicksPerSecond;
    --seconds;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  // If the local conversion fails, the time is given in UTC.
  if (!localtime_r(&t, &local)) return (kDaysToUnixEpoch * 86'400 + seconds) * Clock::TicksPerSecond + fraction;
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second reads as :59
  return Clock::FromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             second) +
         fraction;
}

}  // namespace

std::int64_t Clock::NowTicks() {
  if (g_fixed.load(std::memory_order_relaxed)) return g_fixedTicks.load(std::memory_order_relaxed);
  return AddClamped(SystemLocalTicks(), g_offset.load(std::memory_order_relaxed));
}

void Clock::SetFixed(std::int64_t ticks) {
  g_fixedTicks.store(ClampTicks(ticks), std::memory_order_relaxed);
  g_fixed.store(true, std::memory_order_relaxed);
}

void Clock::Advance(std::int64_t ticks) {
  // A pinned clock moves its own value, clamped; a running clock gathers the change in the offset
  // added by NowTicks.
  if (g_fixed.load(std::memory_order_relaxed))
    g_fixedTicks.store(AddClamped(g_fixedTicks.load(std::memory_order_relaxed), ticks), std::memory_order_relaxed);
  else
    g_offset.fetch_add(ticks, std::memory_order_relaxed);
}

void Clock::UseSystem() {
  g_fixed.store(false, std::memory_order_relaxed);
  // Dropping the offset as well undoes earlier Advance calls.
  g_offset.store(0, std::memory_order_relaxed);
}

bool Clock::IsFixed() { return g_fixed.load(std::memory_order_relaxed); }

std::int64_t Clock::FromDateTime(int year, int month, int day, int hour, int minute, int second) {
  CheckRange("year", year, 1, 9999);
  CheckRange("month", month, 1, 12);
  // The month has to be checked first, because DaysInMonth gives 0 for an invalid one and the day
  // range would be empty.
  CheckRange("day", day, 1, DaysInMonth(year, month));
  CheckRange("hour", hour, 0, 23);
  CheckRange("minute", minute, 0, 59);
  CheckRange("second", second, 0, 59);
  const std::int64_t days = DaysFromCivil(year, month, day) + kDaysToUnixEpoch;
  return days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond;
}

DateTimeParts Clock::ToDateTime(std::int64_t ticks) {
  // Clamping first keeps the year and the other parts within what the clock supports.
  ticks = ClampTicks(ticks);
  const std::int64_t days = ticks / TicksPerDay;
  const std::int64_t inDay = ticks % TicksPerDay;
  DateTimeParts out;
  CivilFromDays(days - kDaysToUnixEpoch, out.year, out.month, out.day);
  out.hour = static_cast<int>(inDay / TicksPerHour);
  out.minute = static_cast<int>(inDay % TicksPerHour / TicksPerMinute);
  out.second = static_cast<int>(inDay % TicksPerMinute / TicksPerSecond);
  // Sunday is 0. Day 0, 0001-01-01, is a Monday and gives 1; 1970-01-01 gives 719163 % 7 = 4, a
  // Thursday.
  out.dayOfWeek = static_cast<int>((days + 1) % 7);
  return out;
}

int Clock::DayOfYear(std::int64_t ticks) {
  const DateTimeParts d = ToDateTime(ticks);
  // Counts from 1, so 1 January gives 1 and 31 December gives 365 or 366.
  return static_cast<int>(DaysFromCivil(d.year, d.month, d.day) - DaysFromCivil(d.year, 1, 1)) + 1;
}

int Clock::DayOfWeek(std::int64_t ticks) { return static_cast<int>((ClampTicks(ticks) / TicksPerDay + 1) % 7); }

bool Clock::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int Clock::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Returns 0 instead of throwing, which also keeps the array index in bounds.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace platform
