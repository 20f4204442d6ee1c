#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Object.h"

namespace meta {

// When an unlockable may open. A typed value in data.
class IUnlockCondition : public platform::Reflected {
 public:
  virtual bool IsMet() const = 0;
  virtual void Process() = 0;
  virtual void Clear() = 0;
};

// Met once it has been processed RequiredCount - 1 times since the last clear: the processing
// after that one opens the item. The counter is a decimal text under _prefsKey ("0" when absent;
// damaged text reads as 0).
class SavedCounterCondition : public IUnlockCondition {
  PT_REFLECT(meta, SavedCounterCondition)

 public:
  std::string _prefsKey;
  int RequiredCount = 5;

  std::int64_t Counter() const;
  void SetCounter(std::int64_t value);

  bool IsMet() const override { return Counter() > RequiredCount - 2; }
  void Process() override { SetCounter(Counter() + 1); }
  void Clear() override { SetCounter(0); }
  void Fields(platform::FieldVisitor& v) override {
    v.Field("_prefsKey", _prefsKey);
    v.Field("RequiredCount", RequiredCount);
  }
};

}  // namespace meta
