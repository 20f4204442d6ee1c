#pragma once
#include <string>
#include <vector>

#include "meta/IPrice.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/skins/Selection.h"

namespace ui {

// One way of showing a price; a presenter asks its visualizers in order which can show it.
class PriceVisualizer : public UIBehaviour {
 public:
  virtual bool CanShow(const meta::IPrice* price) const = 0;
  virtual void Show(const meta::IPrice* price, bool canBuy) = 0;
};

// A missing or free price: shown as nothing but its own object (a "free" label, say).
class FreePriceVisualizer : public PriceVisualizer {
  PT_REFLECT(ui, FreePriceVisualizer)

 public:
  bool CanShow(const meta::IPrice* price) const override;
  void Show(const meta::IPrice*, bool) override {}
};

// A currency price: its count in `_textFormat`, coloured by whether it can be paid, and the
// currency's icon.
class CurrencyPriceVisualizer : public PriceVisualizer {
  PT_REFLECT(ui, CurrencyPriceVisualizer)

 public:
  bool CanShow(const meta::IPrice* price) const override;
  void Show(const meta::IPrice* price, bool canBuy) override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Ref<platform::Text> _text;
  std::string _textFormat = "x{0}";
  platform::Ref<platform::Image> _icon;
  platform::Color _canBuyColor = platform::Color::White;
  platform::Color _cannotBuyColor = platform::Color::Red;
};

// Shows a price through every visualizer that can show it; the others are hidden.
class PricePresentor : public UIBehaviour {
  PT_REFLECT(ui, PricePresentor)

 public:
  void UpdateView(const meta::IPrice* price);
  void UpdateView(const meta::IPrice* price, bool canBuy);
  void Fields(platform::FieldVisitor& v) override;

 private:
  std::vector<platform::Ref<PriceVisualizer>> _visualizers;
};

}  // namespace ui
