#pragma once
#include "platform/scene/RefCodec.h"
#include "player/movement/EntityMovement.h"
#include "player/upgrades/UpgradeBehavior.h"

namespace player {

// Walking speed by level: PlayerConfig.SpeedLevels.Levels[L], written into the configuration's
// shared movement numbers (and the movement's own, should it have none yet).
class PlayerSpeedUpgradeBehavior : public UpgradeBehavior {
  PT_REFLECT(player, PlayerSpeedUpgradeBehavior)

 public:
  int MaxLevel() const override;
  void SetMovement(EntityMovement* movement) { _movement = platform::Ref<EntityMovement>(movement); }
  void Fields(platform::FieldVisitor& v) override;

 protected:
  std::string_view KeyPostfix() const override { return "PlayerSpeed"; }
  foundation::MetaEvents UpgradeEvent() const override { return foundation::MetaEvents::PlayerSpeedUpgraded; }
  void SetLevelInternal(int level) override;

 private:
  platform::Ref<EntityMovement> _movement;
};

}  // namespace player
