#pragma once
#include <functional>

namespace loot {

// Something a collector can take; the callback hears when the taking is done.
class ITakeable {
 public:
  virtual ~ITakeable() = default;
  virtual bool CanTook() const = 0;
  virtual void Take(std::function<void(ITakeable*)> callback) = 0;
};

}  // namespace loot
