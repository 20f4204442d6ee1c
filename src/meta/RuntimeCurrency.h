#pragma once
#include <optional>

#include "meta/Currency.h"

namespace meta {

// A currency held in memory for the run only: it starts at StartCount when the asset is loaded,
// is never stored and is not clamped.
class RuntimeCurrency : public Currency {
  PT_REFLECT(meta, RuntimeCurrency)

 public:
  int Count() const override;
  void SetCount(int value) override;

 private:
  // Empty until first read or written.
  mutable std::optional<int> _count;
};

}  // namespace meta
