#include <map>

#include "foundation/prefs/PlayerStats.h"
#include "meta/CurrencyPrice.h"
#include "meta/Free.h"
#include "meta/GameProgressionPrice.h"
#include "meta/MultiplePrice.h"
#include "platform/data/TypeRegistry.h"

namespace meta {

bool GameProgressionPrice::IsCanBuy() const { return foundation::PlayerStats::WinsCount() > _requiresVictories - 1; }

int MultiplePrice::Count() const {
  int sum = 0;
  for (const auto& price : _prices)
    if (price) sum += price->Count();
  return sum;
}

namespace {

// Adds up what the members ask of each currency (nested lists included); false as soon as a
// member that is not a currency amount cannot be paid.
bool CollectNeeds(const std::vector<platform::Poly<IPrice>>& prices, std::map<const Currency*, long long>& needs) {
  for (const auto& price : prices) {
    if (!price) continue;
    if (const auto* amount = dynamic_cast<const CurrencyPrice*>(price.get())) {
      if (!amount->currency) return false;
      needs[amount->currency.get()] += amount->Count();
    } else if (const auto* list = dynamic_cast<const MultiplePrice*>(price.get())) {
      if (!CollectNeeds(list->Prices(), needs)) return false;
    } else if (!price->IsCanBuy()) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool MultiplePrice::IsCanBuy() const {
  // Two amounts of one currency are paid from one balance, so they are checked together.
  std::map<const Currency*, long long> needs;
  if (!CollectNeeds(_prices, needs)) return false;
  for (const auto& [currency, need] : needs)
    if (currency->Count() < need) return false;
  return true;
}

void MultiplePrice::Buy() {
  for (auto& price : _prices)
    if (price) price->Buy();
}

}  // namespace meta
