/*
 * Buys an upgrade while the bot stands at a shop, spread over repeated calls of ShopInZone. Early
 * calls wait, one taps the buy button, and later ones compare the item's level with the one before
 * the tap. _buyTappedAt tells the phases apart, negative meaning that no tap is pending.
 */
#include <algorithm>
#include <cstdio>

#include "app/Bot.h"
#include "meta/shop/MultiplyShopItem.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace app {

void Bot::ShopInZone(float now) {
  meta::shop::MultiplyShopItem* item = _planner.ShopItem(_goal.product);
  const float stayed = now - _arrivedAt;
  if (_buyTappedAt >= 0.f) {
    if (!_gesture.empty()) return;  // the tap is still being fed
    const bool bought = item && item->LastProductIndex() != _levelBeforeTap;
    // The level need not change at once, so the buy counts as failed only after kRetryTime.
    if (!bought && now - _buyTappedAt < kRetryTime) return;
    if (bought) {
      const std::string& label = item->Info.Name.empty() ? item->name : item->Info.Name;
      auto known =
          std::find_if(_purchases.begin(), _purchases.end(), [&](const Purchase& p) { return p.item == label; });
      // Inserted with 0, since the increment below serves new and known items alike.
      if (known == _purchases.end()) known = _purchases.insert(_purchases.end(), Purchase{label, 0});
      ++known->count;
      _planner.NoteShopPurchase(_priceBeforeTap);
      std::printf("bot: bought %s level %d\n", label.c_str(), item->LastProductIndex());
      NoteMilestone("bought " + label + " level " + std::to_string(item->LastProductIndex()));
      if (_trace) std::printf("bot-trace: t=%.1f bought %s\n", now, label.c_str());
    } else {
      std::printf("bot: could not buy %s\n", _goal.product.c_str());
    }
    _buyTappedAt = -1.f;
    FinishGoal();
    return;
  }
  // Ends the goal after 6 s, so a button that never turns up cannot hold the bot here.
  if (!item || stayed > 6.f) {
    FinishGoal();
    return;
  }
  // The shop fades in while the character glides onto its spot.
  if (stayed < kReadTime) return;
  platform::Button* button = _planner.BuyButton(_goal.product);
  auto* rect = button ? dynamic_cast<platform::RectTransform*>(button->transform()) : nullptr;
  if (!rect) return;
  // Level and price are noted before the tap, as the outcome is judged and booked in a later call.
  _levelBeforeTap = item->LastProductIndex();
  _priceBeforeTap = item->Price() ? item->Price()->Count() : 0;
  _buyTappedAt = now;
  Tap(rect->ScreenRect().center(), "");
}

std::string Bot::PurchasesText() const {
  int total = 0;
  std::string each;
  for (const Purchase& p : _purchases) {
    total += p.count;
    each += (each.empty() ? "" : ", ") + p.item + " " + std::to_string(p.count);
  }
  return ", upgrades bought " + std::to_string(total) + (each.empty() ? "" : " (" + each + ")");
}

}  // namespace app
