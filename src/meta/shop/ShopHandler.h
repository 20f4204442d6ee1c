#pragma once
#include <string_view>

namespace meta::shop {

class ShopItemBase;

// The one way purchases are made: buys the item and answers with sound and a haptic pulse.
class ShopHandler {
 public:
  static constexpr std::string_view kSuccessSound = "Upgrade_Successful";
  static constexpr std::string_view kFailureSound = "Upgrade_Failed";

  // False, with the failure sound, when the item cannot be bought (nothing is paid or stored);
  // otherwise a short pulse and the success sound.
  static bool TryBuy(ShopItemBase* item);
};

}  // namespace meta::shop
