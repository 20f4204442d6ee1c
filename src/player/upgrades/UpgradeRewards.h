#pragma once
#include "foundation/events/EventKeys.h"
#include "foundation/events/EventManager.h"
#include "meta/IReward.h"

namespace player {

// The rewards of the upgrade shop's products: taking one raises its bus event (no argument),
// which the matching upgrade behaviour on the character hears.
template <foundation::MetaEvents Event>
class UpgradeReward : public meta::IReward {
 public:
  void TakeReward() override { foundation::EventManager::Invoke(Event); }
};

class PlayerSpeedUpgrade : public UpgradeReward<foundation::MetaEvents::PlayerSpeedUpgraded> {
  PT_REFLECT(player, PlayerSpeedUpgrade)
};

class PlayerStrengthUpgrade : public UpgradeReward<foundation::MetaEvents::PlayerStrengthUpgraded> {
  PT_REFLECT(player, PlayerStrengthUpgrade)
};

class PlayerAgilityUpgrade : public UpgradeReward<foundation::MetaEvents::PlayerAgilityUpgraded> {
  PT_REFLECT(player, PlayerAgilityUpgrade)
};

}  // namespace player
