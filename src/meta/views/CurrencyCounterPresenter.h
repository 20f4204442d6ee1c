#pragma once
#include "meta/views/CurrencyPresenterBase.h"
#include "utilities/views/IntCounterView.h"

namespace meta {

// The count as a number: set at once on the first frame, rolled to on every change.
class CurrencyCounterPresenter : public CurrencyPresenterBase {
  PT_REFLECT(meta, CurrencyCounterPresenter)

 public:
  void SetCounter(utilities::IntCounterView* counter) {
    _intCounter = platform::Ref<utilities::IntCounterView>(counter);
  }
  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnCurrencyCountChanged(std::int64_t change) override;

 private:
  platform::Ref<utilities::IntCounterView> _intCounter;
};

}  // namespace meta
