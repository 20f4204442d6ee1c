#pragma once
#include <functional>
#include <string>

#include "loot/IDroppable.h"

namespace loot {

// Gives one item away when asked: of kind `id`, or any when `id` is blank.
class IDropper {
 public:
  virtual ~IDropper() = default;
  virtual void Drop(const std::string& id, std::function<void(IDroppable*)> onComplete) = 0;
  // Whether Drop calls its completion before it returns, or never.
  virtual bool HandsOverAtOnce() const { return false; }
};

}  // namespace loot
