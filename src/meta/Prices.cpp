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

bool MultiplePrice::IsCanBuy() const {
  for (const auto& price : _prices)
    if (price && !price->IsCanBuy()) return false;
  return true;
}

void MultiplePrice::Buy() {
  for (auto& price : _prices)
    if (price) price->Buy();
}

PT_REGISTER_TYPE(CurrencyPrice);
PT_REGISTER_TYPE(Free);
PT_REGISTER_TYPE(GameProgressionPrice);
PT_REGISTER_TYPE(MultiplePrice);

}  // namespace meta
