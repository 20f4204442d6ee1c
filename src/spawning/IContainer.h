#pragma once
#include "platform/scene/Behaviour.h"

namespace spawning {

// A general container: full or empty. No container of the game implements it yet.
class IContainer {
 public:
  virtual ~IContainer() = default;
  virtual bool IsFull() const = 0;
  virtual bool IsEmpty() const = 0;
};

class Container : public platform::Behaviour, public IContainer {};

}  // namespace spawning
