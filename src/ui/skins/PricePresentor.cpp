/*
 * Shows a price by offering it to a list of visualizers: those that accept its concrete type are
 * switched on and filled, the others switched off. Matching is by dynamic_cast, so a new kind of
 * price shows nothing until some visualizer accepts it. A null price counts as free and payable.
 */
#include "ui/skins/PricePresentor.h"

#include "meta/CurrencyPrice.h"
#include "meta/Free.h"
#include "platform/scene/RefCodec.h"

namespace ui {

bool FreePriceVisualizer::CanShow(const meta::IPrice* price) const {
  return !price || dynamic_cast<const meta::Free*>(price);
}

bool CurrencyPriceVisualizer::CanShow(const meta::IPrice* price) const {
  return dynamic_cast<const meta::CurrencyPrice*>(price) != nullptr;
}

void CurrencyPriceVisualizer::Show(const meta::IPrice* price, bool canBuy) {
  const auto* currencyPrice = dynamic_cast<const meta::CurrencyPrice*>(price);
  if (!currencyPrice) return;
  if (platform::Text* text = _text.Get()) {
    std::string shown = _textFormat;
    // Only the first placeholder is replaced: "x{0}" with a count of 250 gives "x250". A format
    // without one is dropped and the bare count shown.
    const std::size_t at = shown.find("{0}");
    const std::string count = std::to_string(currencyPrice->Count());
    if (at == std::string::npos)
      shown = count;
    else
      shown.replace(at, 3, count);
    text->SetText(shown);
    text->color = canBuy ? _canBuyColor : _cannotBuyColor;
  }
  // A price without a currency leaves the icon's sprite as it was.
  if (platform::Image* icon = _icon.Get(); icon && currencyPrice->currency)
    icon->SetSprite(currencyPrice->currency->ShopIcon());
}

void CurrencyPriceVisualizer::Fields(platform::FieldVisitor& v) {
  v.Field("_text", _text);
  v.Field("_textFormat", _textFormat);
  v.Field("_icon", _icon);
  v.Field("_canBuyColor", _canBuyColor);
  v.Field("_cannotBuyColor", _cannotBuyColor);
}

void PricePresentor::UpdateView(const meta::IPrice* price) { UpdateView(price, price ? price->IsCanBuy() : true); }

void PricePresentor::UpdateView(const meta::IPrice* price, bool canBuy) {
  for (auto& ref : _visualizers) {
    PriceVisualizer* visualizer = ref.Get();
    if (!visualizer) continue;
    // The loop does not stop at the first match, so several visualizers can show the same price.
    const bool use = visualizer->CanShow(price);
    visualizer->SetActive(use);
    if (use) visualizer->Show(price, canBuy);
  }
}

void PricePresentor::Fields(platform::FieldVisitor& v) { v.Field("_visualizers", _visualizers); }

}  // namespace ui
