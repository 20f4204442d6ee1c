#pragma once
#include "meta/Currency.h"
#include "platform/scene/Behaviour.h"

namespace meta {

// Shows what a currency is (not how much of it there is).
class CurrencyViewBase : public platform::Behaviour {
 public:
  virtual void Init(Currency* currency) = 0;
};

}  // namespace meta
