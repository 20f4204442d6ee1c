#pragma once
#include <optional>

#include "meta/daily/RealTimeTimer.h"
#include "meta/daily/StickyFactorConfig.h"

namespace meta::daily {

// The daily reward calendar's state: one collection per period, one day further each time.
// "Meta.Daily.CanTake" (1 or 0) says whether this period's reward may still be collected,
// "Meta.Daily.LEarnCount" how many days of the current cycle are collected, and the timer
// "Meta.Daily.Timer" when the current period began.
class DailyReward {
 public:
  static constexpr std::string_view kTimerKey = "Meta.Daily.Timer";
  static constexpr std::string_view kCanTakeKey = "Meta.Daily.CanTake";
  static constexpr std::string_view kEarnCountKey = "Meta.Daily.LEarnCount";

  // The calendar configuration; null when the game has none.
  static StickyFactorConfig* Config();
  static bool CanEarn();
  static void SetCanEarn(bool value);
  // Days collected in the current cycle.
  static int EarnedCount();
  // When the period is over (or none began): the reward may be collected again, a new period
  // starts now, and a finished calendar starts its count again at 0. A clock set back gives
  // nothing: the period only ends once the clock has passed its start by the whole delay.
  static void RequestToResetBlocker();
  // The period check, then CanEarn.
  static bool CanShow();
  // Whether a period check now would let the reward be collected; changes nothing.
  static bool IsOffered();
  // Buys the calendar's current day; only when the purchase went through does the period count
  // as collected and the day as earned. False when nothing could be collected.
  static bool Collect();

  static void ResetStatics();

 private:
  static RealTimeTimer* Timer();
  static std::optional<bool>& CanEarnCache();
};

}  // namespace meta::daily
