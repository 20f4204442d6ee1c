#pragma once
#include "meta/shop/CurrencyPresenterBase.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/Text.h"
#include "utilities/views/FloatView.h"

namespace meta::shop {

// The shop's currency progress: the count in a text, and a float view shown and hidden on request.
// Its data type name is "ShopCurrencyProgressPresenter" (the game screen's presenter of the same
// class name is "CurrencyProgressPresenter").
class CurrencyProgressPresenter : public CurrencyPresenterBase {
 public:
  static constexpr std::string_view kTypeName = "ShopCurrencyProgressPresenter";
  static constexpr std::string_view kQualifiedName = "meta.shop.CurrencyProgressPresenter";
  std::string_view TypeName() const override { return kTypeName; }
  std::string_view QualifiedTypeName() const override { return kQualifiedName; }

  void Show();
  void Hide();
  void OnGameStarted();

  void SetText(platform::Text* text) { _text = platform::Ref<platform::Text>(text); }
  void SetVisualizer(utilities::FloatView* view) { _progressVisualizer = platform::Ref<utilities::FloatView>(view); }
  void Start() override { Refresh(); }
  void Fields(platform::FieldVisitor& v) override;

 protected:
  void OnCountChanged(std::int64_t) override { Refresh(); }

 private:
  void Refresh();
  platform::Ref<platform::Text> _text;
  platform::Ref<utilities::FloatView> _progressVisualizer;
};

}  // namespace meta::shop
