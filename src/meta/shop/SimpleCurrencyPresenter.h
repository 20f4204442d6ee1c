/*
 * Declares the presenter that feeds a currency's count to a counter view. Start draws the first
 * state, and each later count change ends in the same Refresh.
 */
#pragma once
#include "meta/shop/CurrencyPresenterBase.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Image.h"
#include "utilities/views/IntCounterView.h"

namespace meta::shop {

// Icon and count of a currency; designers hear every refresh on _callbacks.onUpdated.
class SimpleCurrencyPresenter : public CurrencyPresenterBase {
  PT_REFLECT(meta, SimpleCurrencyPresenter)

 public:
  struct Callbacks {
    platform::CallbackList<> onUpdated;
    void Fields(platform::FieldVisitor& v) { v.Field("onUpdated", onUpdated); }
  };

  // Should be set before Start, the one place where the sprite is assigned; a later image does not
  // get the currency's icon.
  void SetIcon(platform::Image* image) { _icon = platform::Ref<platform::Image>(image); }
  void SetCounter(utilities::IntCounterView* counter) {
    _intCounter = platform::Ref<utilities::IntCounterView>(counter);
  }
  Callbacks& callbacks() { return _callbacks; }

  void Start() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  // The passed value is ignored, as Refresh reads Count() itself.
  void OnCountChanged(std::int64_t) override { Refresh(); }

 private:
  void Refresh();
  platform::Ref<platform::Image> _icon;
  platform::Ref<utilities::IntCounterView> _intCounter;
  Callbacks _callbacks;
};

}  // namespace meta::shop
