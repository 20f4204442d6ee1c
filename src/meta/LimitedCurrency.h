#pragma once
#include "meta/Currency.h"

namespace meta {

// A persistent currency that also never goes above MaxCount.
class LimitedCurrency : public Currency {
  PT_REFLECT(meta, LimitedCurrency)

 public:
  std::int64_t MaxCount() const { return _maxCount; }
  void SetCount(std::int64_t value) override;

  void Fields(platform::FieldVisitor& v) override;

 private:
  std::int64_t _maxCount = 0;
};

}  // namespace meta
