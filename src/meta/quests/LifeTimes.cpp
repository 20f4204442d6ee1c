/*
 * Keeps a quest's lifetime in ticks: Tick moves CurrentTicks, and the elapsed time, what remains
 * and the progress are worked out from it and StartTicks on each call.
 */
#include "meta/quests/LifeTimes.h"

#include <algorithm>
#include <cmath>

#include "platform/data/TypeRegistry.h"
#include "platform/text/Numbers.h"
#include "platform/time/Clock.h"

namespace meta {

std::int64_t CountedLifeTime::SecondsInTicks() const {
  return static_cast<std::int64_t>(Seconds) * platform::Clock::TicksPerSecond;
}

std::int64_t CountedLifeTime::ElapsedTicks() const {
  return std::max<std::int64_t>(platform::SaturatingSub(CurrentTicks, StartTicks), 0);
}

std::int64_t CountedLifeTime::RemainingTicks() const {
  return std::max<std::int64_t>(platform::SaturatingSub(SecondsInTicks(), ElapsedTicks()), 0);
}

float CountedLifeTime::Progress() const {
  const std::int64_t total = SecondsInTicks();
  if (total <= 0) return 1.f;
  // Not capped at 1: 90 seconds into a 60-second lifetime gives 1.5.
  return static_cast<float>(static_cast<double>(ElapsedTicks()) / static_cast<double>(total));
}

std::int64_t RealTime::InitStartTime() { return platform::Clock::NowTicks(); }

void RealTime::Tick(float) { CurrentTicks = platform::Clock::NowTicks(); }

void InGameTime::Tick(float dt) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0.f)) return;
  _time += dt;
  // With 0.7 carried over, a dt of 0.9 makes 1.6: one second is added and 0.6 kept.
  const float whole = std::floor(_time);
  _time -= whole;
  CurrentTicks =
      platform::SaturatingAdd(CurrentTicks, static_cast<std::int64_t>(whole) * platform::Clock::TicksPerSecond);
}

}  // namespace meta
