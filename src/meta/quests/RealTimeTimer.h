#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace meta {

// A period of real (local date-time) time whose start is saved under PrefsKey as
// { "DataForSerializable": ticks }. Never reset means timed out. A clock set back before the
// start counts as no time passed. A stored start that cannot be read is replaced by now (a
// fresh period, with a warning), so damaged data never empties a section.
class RealTimeTimer {
 public:
  RealTimeTimer(std::string prefsKey, std::uint32_t durationInSeconds);

  const std::string& PrefsKey() const { return _prefsKey; }
  bool IsTimeOut();
  void ResetTimerToNow();
  // Ticks until the period ends; negative once it has.
  std::int64_t RemainingTicks();

 private:
  std::int64_t StartTicks();

  std::string _prefsKey;
  std::uint32_t _durationInSeconds;
  std::optional<std::int64_t> _startTicks;
};

}  // namespace meta
