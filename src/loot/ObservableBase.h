#pragma once
#include "utilities/Event.h"

namespace loot {

// Something observed that reports when it changed.
class ObservableBase {
 public:
  virtual ~ObservableBase() = default;
  virtual utilities::Event<>& OnChanged() = 0;
};

}  // namespace loot
