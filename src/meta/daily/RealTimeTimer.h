#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace meta::daily {

// A period on the real-time clock (platform::Clock, local ticks) that survives restarts: its
// start is stored as the JSON record {"DataForSerializable": <ticks>} under its key. A timer that
// was never reset is timed out. A stored text that is no such record reads as never reset (with a
// warning naming the key), so the worst a damaged record does is end the period early once.
class RealTimeTimer {
 public:
  RealTimeTimer(std::string prefsKey, std::uint32_t durationInSeconds);

  // More than the duration has passed since the stored start (or nothing is stored).
  bool IsTimeOut();
  // The period starts now (stored at once).
  void ResetTimerToNow();
  // Ticks until the period ends; negative once it has.
  std::int64_t RemainingTicks();

  const std::string& prefsKey() const { return _prefsKey; }

 private:
  std::int64_t StartTicks();

  std::string _prefsKey;
  std::uint32_t _durationInSeconds;
  std::optional<std::int64_t> _start;  // read from the store on first use
};

}  // namespace meta::daily
