#pragma once
#include <string>

#include "meta/IReward.h"

namespace meta {

// Raises a named event (no argument) on the event bus.
class CustomEventReward : public IReward {
  PT_REFLECT(meta, CustomEventReward)

 public:
  void TakeReward() override;
  void SetEventName(std::string name) { _eventName = std::move(name); }
  void Fields(platform::FieldVisitor& v) override { v.Field("_eventName", _eventName); }

 private:
  std::string _eventName;
};

}  // namespace meta
