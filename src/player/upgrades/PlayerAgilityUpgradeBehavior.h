#pragma once
#include "loot/LootStorage.h"
#include "loot/PlayerHands.h"
#include "platform/scene/RefCodec.h"
#include "player/upgrades/PlayerStrengthUpgradeBehavior.h"
#include "player/upgrades/UpgradeBehavior.h"

namespace player {

// Items per hand by level: the carried stack's capacity is (active hands) ×
// (PlayerConfig.StackCapacity.DefaultValue + L × Increment). The capacity is worked out again
// whenever the strength behaviour changes the active hands (unset: the one on this object), so
// the creation order of the two does not matter.
class PlayerAgilityUpgradeBehavior : public UpgradeBehavior {
  PT_REFLECT(player, PlayerAgilityUpgradeBehavior)

 public:
  // No table: any level has a capacity (bounded by the shop's products).
  int MaxLevel() const override { return kMaxLevel; }
  static constexpr int kMaxLevel = 1000;
  // The capacity the hands and the level give.
  int Capacity(int level) const;

  void Bind(loot::LootStorage* stack, loot::PlayerHands* hands, PlayerStrengthUpgradeBehavior* strength = nullptr);
  void Awake() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 protected:
  std::string_view KeyPostfix() const override { return "PlayerAgility"; }
  foundation::MetaEvents UpgradeEvent() const override { return foundation::MetaEvents::PlayerAgilityUpgraded; }
  void SetLevelInternal(int level) override;

 private:
  void Listen(PlayerStrengthUpgradeBehavior* strength);

  platform::Ref<loot::LootStorage> _stackStorage;
  platform::Ref<loot::PlayerHands> _hands;
  platform::Ref<PlayerStrengthUpgradeBehavior> _strength;
  platform::Ref<PlayerStrengthUpgradeBehavior> _listened;
};

}  // namespace player
