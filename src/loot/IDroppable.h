#pragma once
#include <functional>

namespace loot {

// Something a dropper can let go of; the callback hears when the drop is done.
class IDroppable {
 public:
  virtual ~IDroppable() = default;
  virtual bool CanDrop() const = 0;
  virtual void Drop(std::function<void(IDroppable*)> callback) = 0;
};

}  // namespace loot
