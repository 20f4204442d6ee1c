#pragma once
#include "meta/IPrice.h"

namespace meta {

// Costs nothing and can always be bought.
class Free : public IPrice {
  PT_REFLECT(meta, Free)

 public:
  int Count() const override { return 0; }
  bool IsCanBuy() const override { return true; }
  void Buy() override {}
};

}  // namespace meta
