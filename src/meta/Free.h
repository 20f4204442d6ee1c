#pragma once
#include <cstdint>

#include "meta/IPrice.h"

namespace meta {

// Costs nothing and can always be bought.
class Free : public IPrice {
  PT_REFLECT(meta, Free)

 public:
  std::int64_t Count() const override { return 0; }
  bool IsCanBuy() const override { return true; }
  void Buy() override {}
};

}  // namespace meta
