/*
 * Turns a strength level into a set of working hands. Bind or loaded fields supply the hands and
 * presets first. Applying a level then switches hands on or off, applies that level's preset,
 * passes the active list on and notifies listeners last.
 */
#include "player/upgrades/PlayerStrengthUpgradeBehavior.h"

#include <algorithm>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace player {

void PlayerStrengthUpgradeBehavior::Bind(loot::PlayerHands* hands, std::vector<loot::Hand*> allHands,
                                         std::vector<loot::HandPreset> presets) {
  _playerHands = platform::Ref<loot::PlayerHands>(hands);
  _allHands.clear();
  for (loot::Hand* hand : allHands) _allHands.emplace_back(hand);
  _presets = std::move(presets);
}

void PlayerStrengthUpgradeBehavior::SetLevelInternal(int level) {
  _localLevel = level;
  // With three hands, level 0 gives 1 active hand, level 1 gives 2, and level 5 is capped at 3.
  const int active = std::min(level + 1, static_cast<int>(_allHands.size()));
  std::vector<platform::Ref<loot::Hand>> carrying;
  for (int i = 0; i < static_cast<int>(_allHands.size()); ++i) {
    loot::Hand* hand = _allHands[static_cast<std::size_t>(i)].Get();
    if (!hand) continue;
    hand->gameObject()->SetActive(i < active);
    // Front insertion reverses the order: active hands 0, 1, 2 are carried as 2, 1, 0.
    if (i < active) carrying.insert(carrying.begin(), _allHands[static_cast<std::size_t>(i)]);
  }
  if (level >= 0 && level < static_cast<int>(_presets.size())) _presets[static_cast<std::size_t>(level)].Apply();
  if (loot::PlayerHands* hands = _playerHands.Get()) hands->Hands = std::move(carrying);
  HandsChanged.Invoke();
}

void PlayerStrengthUpgradeBehavior::Fields(platform::FieldVisitor& v) {
  UpgradeBehavior::Fields(v);
  v.Field("_playerHands", _playerHands);
  v.Field("_allHands", _allHands);
  v.Field("_presets", _presets);
}

}  // namespace player
