/*
 * Polls the watched houses each frame until all stand, then completes the town once and stores
 * that in the prefs. On a later start the stored key sets _completed, which stops the polling.
 */
#include "world/finale/TownCompletion.h"

#include "foundation/events/EventManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "ui/GameScreen.h"
#include "ui/Popup.h"
#include "world/houses/House.h"
#include "world/stages/SaveManager.h"

namespace world {

void TownCompletion::Fields(platform::FieldVisitor& v) {
  v.Field("_houses", _houses);
  v.Field("_popupName", _popupName);
  v.Field("_onCompleted", _onCompleted);
  v.Field("_onFinished", _onFinished);
  v.Field("_completed", _completed);
}

bool TownCompletion::AllHousesStand() const {
  if (_houses.empty()) return false;
  // The lock flags first: they cost nothing, while a saved key is a lookup by a composed name.
  for (const auto& ref : _houses) {
    const House* house = ref.Get();
    if (!house || house->GetIsLocked()) return false;
  }
  // The first pass has ruled out null references, so this one can use them directly. Without a
  // SaveManager the lock flags alone decide.
  if (const SaveManager* saves = SaveManager::Instance())
    for (const auto& ref : _houses)
      if (!saves->GetIsHouseUnlocked(ref->gameObject())) return false;
  return true;
}

void TownCompletion::Start() {
  if (_houses.empty()) platform::Log::Warning(DescribeForLog() + ": no houses to watch; the town never completes");
  if (platform::Prefs::GetInt(kCompletedKey, 0) != 1) return;
  _completed = true;
  _onFinished.Invoke();
}

void TownCompletion::Update() {
  // The flag is tested first, so a completed town no longer walks its houses.
  if (_completed || !AllHousesStand()) return;
  Complete();
}

void TownCompletion::Complete() {
  // Flag and key are set before anyone is told, so listeners already find IsCompleted true, and
  // the next Update cannot complete the town again.
  _completed = true;
  platform::Prefs::SetInt(kCompletedKey, 1);
  platform::Log::Info("the town is complete");
  foundation::EventManager::Invoke(kCompletedEvent);
  _onCompleted.Invoke();
  _onFinished.Invoke();
  if (ui::GameScreen* screen = ui::GameScreen::Instance())
    screen->OpenPopup<ui::Popup>(_popupName);
  else
    platform::Log::Warning(DescribeForLog() + ": no game screen to open '" + _popupName + "' on");
}

}  // namespace world
