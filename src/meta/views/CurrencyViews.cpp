/*
 * Ties presenters to one observed currency and writes its count into counters or progress views.
 * The base presenter subscribes in Awake, passes the currency on to its optional View and
 * unsubscribes in OnDestroy. The counter and progress presenters read Count() afresh for each
 * redraw.
 */
#include "meta/views/CurrencyCounterPresenter.h"
#include "meta/views/CurrencyProgressPresenter.h"
#include "meta/views/IconCurrencyView.h"
#include "platform/data/TypeRegistry.h"

namespace meta {

void IconCurrencyView::Awake() {
  if (!_icon) SetIcon(GetComponentInChildren<platform::Image>(true));
}

void IconCurrencyView::Init(Currency* currency) {
  if (platform::Image* image = _icon.Get(); image && currency) image->SetSprite(currency->ShopIcon());
}

void CurrencyPresenterBase::Awake() {
  // Remembers the currency that was subscribed to, so OnDestroy unsubscribes from that one even if
  // ObservableCurrency has been reassigned since.
  _listened = ObservableCurrency;
  if (_listened)
    _listened->CountChanged().AddListener(platform::Action<std::int64_t>(this, &CurrencyPresenterBase::Changed));
  if (CurrencyViewBase* view = View.Get()) view->Init(ObservableCurrency.get());
}

void CurrencyPresenterBase::OnDestroy() {
  if (_listened)
    _listened->CountChanged().RemoveListener(platform::Action<std::int64_t>(this, &CurrencyPresenterBase::Changed));
  _listened = {};
}

void CurrencyPresenterBase::Fields(platform::FieldVisitor& v) {
  v.Field("ObservableCurrency", ObservableCurrency);
  v.Field("View", View);
}

void CurrencyCounterPresenter::Start() {
  if (auto* counter = _intCounter.Get()) counter->SetValue(Count());
}

void CurrencyCounterPresenter::OnCurrencyCountChanged(std::int64_t) {
  // Later changes go through UpdateValue, while Start sets the first value with SetValue. The
  // notified amount is ignored in favour of Count().
  if (auto* counter = _intCounter.Get()) counter->UpdateValue(Count());
}

void CurrencyCounterPresenter::Fields(platform::FieldVisitor& v) {
  CurrencyPresenterBase::Fields(v);
  v.Field("_intCounter", _intCounter);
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
  auto* view = _progressVisualizer.Get();
  if (!view || !ObservableCurrency) return;
  // A count of 25 with a start count of 100 shows 0.25; nothing clamps the share, so 150 shows
  // 1.5.
  view->SetValue(static_cast<float>(Count()) / static_cast<float>(ObservableCurrency->StartCount()));
}

void CurrencyProgressPresenter::Fields(platform::FieldVisitor& v) {
  CurrencyPresenterBase::Fields(v);
  v.Field("_progressVisualizer", _progressVisualizer);
}

}  // namespace meta
