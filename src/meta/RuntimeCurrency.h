#pragma once
#include <optional>

#include "meta/Currency.h"

namespace meta {

// A currency held in memory for the run only: it starts at StartCount when the asset is loaded,
// is never stored and is not clamped.
class RuntimeCurrency : public Currency {
  PT_REFLECT(meta, RuntimeCurrency)

 public:
  std::int64_t Count() const override;
  void SetCount(std::int64_t value) override;

 private:
  // Empty until first read or written.
  mutable std::optional<std::int64_t> _count;
};

}  // namespace meta
