#pragma once
#include <string>

#include "meta/tracking/VariableTracker.h"

namespace meta {

// Names the statistic a quest follows: { "Key": "Delivered Items" }.
struct TrackingVariable {
  std::string Key;

  // The statistic of Key, registered (and stored) first when it was never seen.
  VariableData GetData() const { return VariableTracker::GetData(Key); }

  void Fields(platform::FieldVisitor& v) { v.Field("Key", Key); }
};

}  // namespace meta
