/*
 * Keeps one pending amount until it is collected or reset. Collecting pays it out and zeroes it,
 * but leaves the counter and the root as they are; ResetValue and Hide handle those separately.
 */
#include "player/upgrades/IncomeView.h"

#include "meta/shop/ShopView.h"
#include "platform/data/TypeRegistry.h"

namespace player {

void IncomeView::UpdateValue(int value) {
  // Replaces the pending amount and does not add to it: 50 followed by 30 leaves 30.
  gain = value;
  if (utilities::DigitalIntCounter* counter = _intCounter.Get()) counter->UpdateValue(value);
  if (_root) _root->Enable();
  _updateAction.Invoke();
}

void IncomeView::ResetValue() {
  gain = 0;
  if (utilities::DigitalIntCounter* counter = _intCounter.Get()) counter->UpdateValue(0);
}

void IncomeView::GetGain() {
  if (meta::Currency* currency = _currency.get()) currency->AddCount(gain);
  // Cleared after the payout, so a second call adds 0.
  gain = 0;
  // Comes after the credit, so the shop refreshes against the new balance.
  if (meta::shop::ShopView* shop = meta::shop::ShopView::Instance()) shop->UpdateCategories();
}

void IncomeView::Hide() {
  if (_root) _root->Disable();
}

void IncomeView::Bind(platform::Poly<utilities::RootProvider> root, utilities::DigitalIntCounter* counter,
                      meta::Currency* currency) {
  _root = std::move(root);
  _intCounter = platform::Ref<utilities::DigitalIntCounter>(counter);
  _currency = platform::AssetRef<meta::Currency>(currency);
}

void IncomeView::Fields(platform::FieldVisitor& v) {
  v.Field("_root", _root);
  v.Field("_intCounter", _intCounter);
  v.Field("_currency", _currency);
  v.Field("_updateAction", _updateAction);
  v.Field("gain", gain);
}

}  // namespace player
