#pragma once
#include "meta/IPrice.h"
#include "meta/IReward.h"

namespace meta {

// A price paired with a reward, bought in one step.
class IProduct {
 public:
  virtual ~IProduct() = default;
  virtual IReward* Reward() const = 0;
  virtual IPrice* Price() const = 0;
  virtual bool CanBuy() const = 0;
  virtual bool IsLocked() const = 0;
  virtual bool TryBuy() = 0;
};

}  // namespace meta
