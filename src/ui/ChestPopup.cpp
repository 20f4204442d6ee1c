/*
 * Connects the chest window's fields to the keys its template data uses, adding them to those the
 * base popup reads; the advert press changes no state.
 */
#include "ui/ChestPopup.h"

#include "platform/log/Log.h"
#include "platform/scene/RefCodec.h"

namespace ui {

void ChestPopup::Fields(platform::FieldVisitor& v) {
  Popup::Fields(v);
  v.Field("_keyCountText", _keyCountText);
  v.Field("_coinsCountText", _coinsCountText);
  v.Field("_addKeysCountText", _addKeysCountText);
  v.Field("_nextButton", _nextButton);
  v.Field("_adsButton", _adsButton);
  v.Field("startKeysCount", startKeysCount);
}

void ChestPopup::ADSAddKey() { platform::Log::Info("Invoke ADS"); }

}  // namespace ui
