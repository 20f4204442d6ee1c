/*
 * Applies a speed level by looking it up in the configuration's table and writing the result to
 * the shared motion settings and the bound movement.
 */
#include "player/upgrades/PlayerSpeedUpgradeBehavior.h"

#include "platform/data/TypeRegistry.h"
#include "player/movement/PlayerConfig.h"

namespace player {

int PlayerSpeedUpgradeBehavior::MaxLevel() const {
  // The cast comes before the subtraction, so an empty table gives -1 and five entries give 4.
  return static_cast<int>(PlayerConfig::Get()->SpeedLevels.Levels.size()) - 1;
}

void PlayerSpeedUpgradeBehavior::SetLevelInternal(int level) {
  PlayerConfig* config = PlayerConfig::Get();
  const float speed = config->SpeedLevels.GetValue(level, config->Motion.MovementSpeed);
  config->Motion.MovementSpeed = speed;
  if (EntityMovement* movement = _movement.Get()) movement->Parameters().MovementSpeed = speed;
}

void PlayerSpeedUpgradeBehavior::Fields(platform::FieldVisitor& v) {
  UpgradeBehavior::Fields(v);
  v.Field("_movement", _movement);
}

}  // namespace player
