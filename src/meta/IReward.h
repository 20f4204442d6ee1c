#pragma once
#include "platform/scene/Object.h"

namespace meta {

// Something given to the player. Held in records as a typed value (platform::Poly<IReward>):
// { "type": "CurrencyReward", "Сurrency": "Assets/Currencies/Coins", "Count": 20 }.
class IReward : public platform::Reflected {
 public:
  virtual void TakeReward() = 0;
};

// A reward that can run out: IsLocked() is true once it can no longer be obtained.
class IUnlockableReward : public IReward {
 public:
  virtual bool IsLocked() const = 0;
};

}  // namespace meta
