#pragma once
#include "meta/views/CurrencyViewBase.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Image.h"

namespace meta {

// Shows the currency's icon in an image (unset, the first image on this object or below it).
class IconCurrencyView : public CurrencyViewBase {
  PT_REFLECT(meta, IconCurrencyView)

 public:
  void Init(Currency* currency) override;

  void SetIcon(platform::Image* image) { _icon = platform::Ref<platform::Image>(image); }
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("_icon", _icon); }

 private:
  platform::Ref<platform::Image> _icon;
};

}  // namespace meta
