/*
 * Wraps the item's own TryBuy in feedback; a null item takes the same failure path as a refused
 * purchase.
 */
#include "meta/shop/ShopHandler.h"

#include "audio/SoundPlayer.h"
#include "meta/shop/ShopItemBase.h"
#include "platform/haptics/Haptics.h"

namespace meta::shop {

bool ShopHandler::TryBuy(ShopItemBase* item) {
  if (!item || !item->TryBuy()) {
    audio::SoundPlayer::PlaySoundFx(kFailureSound);
    return false;
  }
  platform::Haptics::Vibrate(platform::HapticKind::Pop);
  audio::SoundPlayer::PlaySoundFx(kSuccessSound);
  return true;
}

}  // namespace meta::shop
