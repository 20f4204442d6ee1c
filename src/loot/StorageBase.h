#pragma once
#include "platform/scene/Behaviour.h"

namespace loot {

// A scene component that holds things and knows how many.
class StorageBase : public platform::Behaviour {
 public:
  virtual int Quantity() const = 0;
  // The base flags are never set: storages that do not say otherwise are neither full nor empty.
  virtual bool IsFull() const { return _isFull; }
  virtual bool IsEmpty() const { return _isEmpty; }
  virtual void Clear() = 0;

 private:
  const bool _isFull = false;
  const bool _isEmpty = false;
};

}  // namespace loot
