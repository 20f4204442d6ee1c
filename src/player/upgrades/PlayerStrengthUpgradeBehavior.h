#pragma once
#include <vector>

#include "loot/Hand.h"
#include "loot/HandPreset.h"
#include "loot/IStrengthLevelSource.h"
#include "loot/PlayerHands.h"
#include "platform/scene/RefCodec.h"
#include "player/upgrades/UpgradeBehavior.h"
#include "utilities/Event.h"

namespace player {

// How many hands carry towers, and where they are mounted, by level: hands 0..min(L + 1, n) − 1
// of _allHands are active, _presets[L] mounts them, and the character's PlayerHands carries with
// the active ones, the last of _allHands first. One preset per level; the presets bound the level.
class PlayerStrengthUpgradeBehavior : public UpgradeBehavior, public loot::IStrengthLevelSource {
  PT_REFLECT(player, PlayerStrengthUpgradeBehavior)

 public:
  int LocalLevel() const { return _localLevel; }
  int GetLocalLevel() const override { return _localLevel; }
  int MaxLevel() const override { return static_cast<int>(_presets.size()) - 1; }

  // Raised after every level is applied, once the active hands are set (the capacity follows them).
  utilities::Event<> HandsChanged;

  void Bind(loot::PlayerHands* hands, std::vector<loot::Hand*> allHands, std::vector<loot::HandPreset> presets);
  void Fields(platform::FieldVisitor& v) override;

 protected:
  std::string_view KeyPostfix() const override { return "PlayerStrength"; }
  foundation::MetaEvents UpgradeEvent() const override { return foundation::MetaEvents::PlayerStrengthUpgraded; }
  void SetLevelInternal(int level) override;

 private:
  platform::Ref<loot::PlayerHands> _playerHands;
  std::vector<platform::Ref<loot::Hand>> _allHands;
  std::vector<loot::HandPreset> _presets;
  int _localLevel = 0;
};

}  // namespace player
