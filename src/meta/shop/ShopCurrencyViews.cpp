/*
 * Shows a currency's count in two ways, through a counter view with an icon or as plain text
 * beside a progress view. The base class holds one listener on the currency from Awake to
 * OnDestroy, and both presenters redraw by reading Count() again.
 */
#include <string>

#include "meta/shop/CurrencyProgressPresenter.h"
#include "meta/shop/SimpleCurrencyPresenter.h"
#include "platform/data/TypeRegistry.h"

namespace meta::shop {

void CurrencyPresenterBase::Awake() {
  // Keeps its own copy, so OnDestroy unsubscribes from the currency subscribed to here even if
  // ObservableCurrency is reassigned in between.
  _listened = ObservableCurrency;
  if (_listened)
    _listened->CountChanged().AddListener(platform::Action<std::int64_t>(this, &CurrencyPresenterBase::Changed));
}

void CurrencyPresenterBase::OnDestroy() {
  if (_listened)
    _listened->CountChanged().RemoveListener(platform::Action<std::int64_t>(this, &CurrencyPresenterBase::Changed));
  _listened = {};
}

void SimpleCurrencyPresenter::Start() {
  platform::Image* icon = _icon.Get();
  // A currency without a shop icon leaves the image's existing sprite in place.
  if (icon && ObservableCurrency && ObservableCurrency->ShopIcon()) icon->SetSprite(ObservableCurrency->ShopIcon());
  Refresh();
}

void SimpleCurrencyPresenter::Refresh() {
  // The callback is raised even when no counter is set.
  if (auto* counter = _intCounter.Get()) counter->UpdateValue(Count());
  _callbacks.onUpdated.Invoke();
}

void SimpleCurrencyPresenter::Fields(platform::FieldVisitor& v) {
  CurrencyPresenterBase::Fields(v);
  v.Field("_icon", _icon);
  v.Field("_intCounter", _intCounter);
  v.Field("_callbacks", _callbacks);
}

void CurrencyProgressPresenter::Show() {
  if (auto* view = _progressVisualizer.Get()) view->Enable();
}

void CurrencyProgressPresenter::Hide() {
  if (auto* view = _progressVisualizer.Get()) view->Disable();
}

void CurrencyProgressPresenter::OnGameStarted() {
  Show();
  Refresh();
}

void CurrencyProgressPresenter::Refresh() {
  if (auto* text = _text.Get()) text->SetText(std::to_string(Count()));
}

void CurrencyProgressPresenter::Fields(platform::FieldVisitor& v) {
  CurrencyPresenterBase::Fields(v);
  v.Field("_text", _text);
  v.Field("_progressVisualizer", _progressVisualizer);
}

}  // namespace meta::shop
