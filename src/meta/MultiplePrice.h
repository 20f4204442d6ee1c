#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "meta/IPrice.h"
#include "platform/data/Poly.h"

namespace meta {

// Several prices paid together, in order. Empty places in the list cost nothing.
class MultiplePrice : public IPrice {
  PT_REFLECT(meta, MultiplePrice)

 public:
  // Sum of the members' counts, clamped at the 64-bit limits.
  std::int64_t Count() const override;
  // Every member can be bought, amounts of the same currency counted together (true for none).
  bool IsCanBuy() const override;
  // Each member's Buy in list order.
  void Buy() override;

  void Add(std::unique_ptr<IPrice> price) { _prices.emplace_back(std::move(price)); }
  const std::vector<platform::Poly<IPrice>>& Prices() const { return _prices; }
  void Fields(platform::FieldVisitor& v) override { v.Field("_prices", _prices); }

 private:
  std::vector<platform::Poly<IPrice>> _prices;
};

}  // namespace meta
