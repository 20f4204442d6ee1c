#pragma once
#include "loot/IDroppable.h"
#include "platform/scene/Behaviour.h"

namespace loot {

// A component that takes in what a dropper gives it.
class BaseDropReceiver : public platform::Behaviour {
 public:
  virtual void Receive(IDroppable* droppable) = 0;
};

}  // namespace loot
