#pragma once
#include "meta/Currency.h"

namespace meta {

// A persistent currency that also never goes above MaxCount.
class LimitedCurrency : public Currency {
  PT_REFLECT(meta, LimitedCurrency)

 public:
  int MaxCount() const { return _maxCount; }
  void SetCount(int value) override;

  void Fields(platform::FieldVisitor& v) override;

 private:
  int _maxCount = 0;
};

}  // namespace meta
