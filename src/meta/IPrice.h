#pragma once
#include <cstdint>

#include "platform/scene/Object.h"

namespace meta {

// What something costs. Held in records as a typed value (platform::Poly<IPrice>), so data picks
// the kind: { "type": "CurrencyPrice", "Currency": "Assets/Currencies/Coins", "Count": 30 }.
// Buy() does not check IsCanBuy(): callers ask first.
class IPrice : public platform::Reflected {
 public:
  virtual std::int64_t Count() const = 0;
  virtual bool IsCanBuy() const = 0;
  virtual void Buy() = 0;
};

}  // namespace meta
