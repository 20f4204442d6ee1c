/*
 * Sells an item by flight. OnDrop turns its physics off and starts a throw that carries the
 * callback along, and Land, the arrival step, restores the physics before passing the item on.
 */
#include "loot/LootSalePresenter.h"

#include "audio/SoundPlayer.h"
#include "foundation/startup/Logging.h"
#include "loot/Loot.h"
#include "platform/core/Guard.h"
#include "platform/data/TypeRegistry.h"
#include "platform/haptics/Haptics.h"

namespace loot {

void LootSalePresenter::OnDrop(Loot* item, std::function<void(IDroppable*)> onComplete) {
  if (!item) return;
  // The flight passes the character: a solid body there would shove it away from the stall.
  if (EntityPhysics* physics = item->Physics.Get()) physics->Disable();
  item->ThrowTo(_targetPoint.Get(), _speed, &Land, this, std::move(onComplete));
}

void LootSalePresenter::Land(Loot& loot, platform::Component*, const std::function<void(IDroppable*)>& onComplete) {
  // Copied first, because the callback receives the item and may destroy it, while the log line
  // below still needs the name.
  const std::string name = loot.gameObject()->name;
  if (EntityPhysics* physics = loot.Physics.Get()) physics->Enable();
  // An empty callback is skipped, yet the haptic, sound and log line still follow.
  if (onComplete) platform::Guarded("sale delivery", [&] { onComplete(&loot); });
  platform::Haptics::Vibrate(platform::HapticKind::Pop);
  audio::SoundPlayer::PlaySoundFx(kSoldSound);
  foundation::Logging::Log("Sold " + name);
}

void LootSalePresenter::Fields(platform::FieldVisitor& v) {
  v.FieldNotNegative("Speed", _speed);
  v.Field("TargetPoint", _targetPoint);
}

}  // namespace loot
