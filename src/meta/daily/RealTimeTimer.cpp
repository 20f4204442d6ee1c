/*
 * Measures a period as the difference between the clock and a stored start tick. The start is read
 * from Prefs once and then served from _start, which ResetTimerToNow updates together with the
 * stored record.
 */
#include "meta/daily/RealTimeTimer.h"

#include "platform/data/Json.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Clock.h"

namespace meta::daily {

RealTimeTimer::RealTimeTimer(std::string prefsKey, std::uint32_t durationInSeconds)
    : _prefsKey(std::move(prefsKey)), _durationInSeconds(durationInSeconds) {}

std::int64_t RealTimeTimer::StartTicks() {
  if (_start) return *_start;
  // Caching 0 first means a missing or unreadable record is looked up, and warned about, just
  // once.
  _start = 0;
  if (!platform::Prefs::HasKey(_prefsKey)) return *_start;
  // With exceptions turned off, bad text gives a discarded value that is not an object, so it ends
  // in the warning below.
  const platform::Json json = platform::Json::parse(platform::Prefs::GetString(_prefsKey, ""), nullptr, false);
  const auto field = json.is_object() ? json.find("DataForSerializable") : json.end();
  if (json.is_object() && field != json.end() && field->is_number_integer())
    _start = field->get<std::int64_t>();
  else
    platform::Log::Warning("Timer \"" + _prefsKey + "\": DataForSerializable is unreadable; the period ends now");
  return *_start;
}

bool RealTimeTimer::IsTimeOut() {
  // The comparison is strict: at exactly the full duration RemainingTicks() is 0 and the period
  // still runs. The cast widens the seconds before multiplying, so the product is computed in 64
  // bits.
  return platform::Clock::NowTicks() - StartTicks() >
         static_cast<std::int64_t>(_durationInSeconds) * platform::Clock::TicksPerSecond;
}

void RealTimeTimer::ResetTimerToNow() {
  _start = platform::Clock::NowTicks();
  platform::Json json = platform::Json::object();
  json["DataForSerializable"] = *_start;
  platform::Prefs::SetString(_prefsKey, json.dump());
}

std::int64_t RealTimeTimer::RemainingTicks() {
  return StartTicks() + static_cast<std::int64_t>(_durationInSeconds) * platform::Clock::TicksPerSecond -
         platform::Clock::NowTicks();
}

}  // namespace meta::daily
