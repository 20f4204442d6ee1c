/*
 * Passes configured counts on to VariableTracker, either when called directly or when an event bus
 * key is raised. The event counter gathers its subscriptions in _disposal when enabled and
 * releases them together when disabled.
 */
#include "meta/tracking/StatisticRaisers.h"

#include "foundation/events/EventManager.h"
#include "meta/tracking/VariableTracker.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"

namespace meta {

void StatisticCounter::Raise() {
  if (_key.empty()) {
    platform::Log::Warning(DescribeForLog() + ": _key is empty; no statistic raised");
    return;
  }
  VariableTracker::AddValue(_key, _count);
}

void StatisticCounter::Set(std::int64_t value) {
  if (_key.empty()) {
    platform::Log::Warning(DescribeForLog() + ": _key is empty; no statistic set");
    return;
  }
  VariableTracker::UpdateValue(_key, value);
}

void StatisticEventCounter::OnEnable() {
  for (const std::string& eventKey : _eventKeys)
    foundation::AddTo(
        foundation::EventManager::Add(eventKey, foundation::NoArgAction(this, &StatisticEventCounter::Raise)),
        _disposal);
}

void StatisticEventCounter::OnDisable() { _disposal.Dispose(); }

void StatisticEventCounter::Raise() {
  // An empty key is skipped silently here, while StatisticCounter logs a warning for it.
  if (!_key.empty()) VariableTracker::AddValue(_key, _count);
}

}  // namespace meta
