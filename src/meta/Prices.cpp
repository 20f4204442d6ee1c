#include <cstdint>
#include <map>

#include "foundation/prefs/PlayerStats.h"
#include "meta/CurrencyPrice.h"
#include "meta/Free.h"
#include "meta/GameProgressionPrice.h"
#include "meta/MultiplePrice.h"
#include "platform/data/TypeRegistry.h"
#include "platform/text/Numbers.h"

namespace meta {

bool GameProgressionPrice::IsCanBuy() const { return foundation::PlayerStats::WinsCount() >= _requiresVictories; }

std::int64_t MultiplePrice::Count() const {
  std::int64_t sum = 0;
  for (const auto& price : _prices)
    if (price) sum = platform::SaturatingAdd(sum, price->Count());
  return sum;
}

namespace {

// Adds up what the members ask of each currency (nested lists included); false as soon as a
// member that is not a currency amount cannot be paid, or a currency's sum leaves the 64-bit range
// (no count can pay that).
bool CollectNeeds(const std::vector<platform::Poly<IPrice>>& prices, std::map<const Currency*, std::int64_t>& needs) {
  for (const auto& price : prices) {
    if (!price) continue;
    if (const auto* amount = dynamic_cast<const CurrencyPrice*>(price.get())) {
      if (!amount->currency) return false;
      std::int64_t& need = needs[amount->currency.get()];
      if (__builtin_add_overflow(need, amount->Count(), &need)) return false;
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
  std::map<const Currency*, std::int64_t> needs;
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
