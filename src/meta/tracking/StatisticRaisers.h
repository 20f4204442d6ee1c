#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/events/EventDisposal.h"
#include "platform/data/FieldCodecs.h"
#include "platform/scene/Behaviour.h"

namespace meta {

// Raises or sets one statistic from data: bind Raise to any callback list (a delivery, a
// purchase), or Set to one that passes a number.
class StatisticCounter : public platform::Behaviour {
  PT_REFLECT(meta, StatisticCounter)

 public:
  std::string _key;
  std::int64_t _count = 1;

  // Adds _count to the statistic.
  void Raise();
  // The statistic's value becomes `value`.
  void Set(std::int64_t value);

  void Fields(platform::FieldVisitor& v) override {
    v.Field("_key", _key);
    v.Field("_count", _count);
  }
};

// Adds _count to a statistic whenever one of the listed event bus keys is raised, while active.
class StatisticEventCounter : public platform::Behaviour {
  PT_REFLECT(meta, StatisticEventCounter)

 public:
  std::string _key;
  std::int64_t _count = 1;
  std::vector<std::string> _eventKeys;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_key", _key);
    v.Field("_count", _count);
    v.Field("_eventKeys", _eventKeys);
  }

 private:
  void Raise();
  foundation::EventDisposal _disposal;
};

}  // namespace meta
