/*
 * Measures a period of real time from a start kept in the preferences. The start is read once, on
 * first need, and then held in _startTicks; ResetTimerToNow replaces both copies. IsTimeOut and
 * RemainingTicks compare it with the clock on each call.
 */
#include "meta/quests/RealTimeTimer.h"

#include "platform/data/FieldCodecs.h"
#include "platform/data/JsonUtility.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/text/Numbers.h"
#include "platform/time/Clock.h"

namespace meta {
namespace {
struct SaveData {
  std::int64_t DataForSerializable = 0;
  void Fields(platform::FieldVisitor& v) { v.Field("DataForSerializable", DataForSerializable); }
};
}  // namespace

RealTimeTimer::RealTimeTimer(std::string prefsKey, std::uint32_t durationInSeconds)
    : _prefsKey(std::move(prefsKey)), _durationInSeconds(durationInSeconds) {}

std::int64_t RealTimeTimer::StartTicks() {
  if (_startTicks) return *_startTicks;
  const std::string text = platform::Prefs::GetString(_prefsKey, "");
  // A start of 0 stands for never reset: it lies so far back that the period counts as over. It is
  // not written to the preferences.
  if (text.empty()) return *(_startTicks = 0);
  try {
    return *(_startTicks = platform::JsonUtility::FromJson<SaveData>(text, _prefsKey).DataForSerializable);
  } catch (const std::exception& e) {
    platform::Log::Warning(std::string("Saved quest timer is unreadable; a new period starts now: ") + e.what());
    // Overwrites the unreadable text and fills _startTicks, which the next line relies on.
    ResetTimerToNow();
    return *_startTicks;
  }
}

bool RealTimeTimer::IsTimeOut() {
  const std::int64_t elapsed = platform::SaturatingSub(platform::Clock::NowTicks(), StartTicks());
  // The comparison is strict: with a duration of 60 seconds, exactly 60 elapsed is not yet a
  // time-out. The duration is widened before multiplying, as its ticks would overflow 32 bits.
  return elapsed > static_cast<std::int64_t>(_durationInSeconds) * platform::Clock::TicksPerSecond;
}

void RealTimeTimer::ResetTimerToNow() {
  // One clock reading serves both the held and the saved start, so they agree.
  SaveData data{platform::Clock::NowTicks()};
  _startTicks = data.DataForSerializable;
  platform::Prefs::SetString(_prefsKey, platform::JsonUtility::ToJson(data));
}

std::int64_t RealTimeTimer::RemainingTicks() {
  const std::int64_t end = platform::SaturatingAdd(
      StartTicks(), static_cast<std::int64_t>(_durationInSeconds) * platform::Clock::TicksPerSecond);
  // 45 seconds into a 60-second period leaves 15 seconds of ticks; after 70 the result is 10
  // seconds below zero.
  return platform::SaturatingSub(end, platform::Clock::NowTicks());
}

}  // namespace meta
