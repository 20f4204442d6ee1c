#pragma once
#include "loot/Event.h"

namespace loot {

// Something observed that reports when it changed.
class ObservableBase {
 public:
  virtual ~ObservableBase() = default;
  virtual Event<>& OnChanged() = 0;
};

}  // namespace loot
