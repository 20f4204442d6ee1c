/*
 * Sizes the carried stack from the number of hands and the agility level. A new level reaches the
 * storage through SetLevelInternal, which passes on the result of Capacity. A change of hands
 * arrives by the strength behaviour's HandsChanged event and calls the base Refresh. Awake sets up
 * that subscription and OnDestroy ends it.
 */
#include "player/upgrades/PlayerAgilityUpgradeBehavior.h"

#include <algorithm>
#include <limits>

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"
#include "player/movement/PlayerConfig.h"

namespace player {

int PlayerAgilityUpgradeBehavior::Capacity(int level) const {
  const loot::PlayerHands* hands = _hands.Get();
  const IntIncrementData& perHand = PlayerConfig::Get()->StackCapacity;
  const long long count = hands ? hands->Count() : 0;
  // Worked out in 64 bits so that large values do not overflow before the clamp. With 2 hands, a
  // default of 5, an increment of 2 and level 3 it gives 2 × (5 + 6) = 22. No hands give 0.
  const long long capacity = count * (perHand.DefaultValue() + static_cast<long long>(level) * perHand.Increment());
  // Negative results become 0 and large ones stop at the biggest int.
  return static_cast<int>(std::clamp<long long>(capacity, 0, std::numeric_limits<int>::max()));
}

void PlayerAgilityUpgradeBehavior::SetLevelInternal(int level) {
  if (loot::LootStorage* stack = _stackStorage.Get())
    stack->SetParameters(loot::CollectionStorageParameters{Capacity(level)});
}

void PlayerAgilityUpgradeBehavior::Bind(loot::LootStorage* stack, loot::PlayerHands* hands,
                                        PlayerStrengthUpgradeBehavior* strength) {
  _stackStorage = platform::Ref<loot::LootStorage>(stack);
  _hands = platform::Ref<loot::PlayerHands>(hands);
  _strength = platform::Ref<PlayerStrengthUpgradeBehavior>(strength);
}

void PlayerAgilityUpgradeBehavior::Awake() {
  PlayerStrengthUpgradeBehavior* strength = _strength.Get();
  // Subscribes before the base Awake, so a change of hands raised during it is already heard.
  Listen(strength ? strength : GetComponent<PlayerStrengthUpgradeBehavior>());
  UpgradeBehavior::Awake();
}

void PlayerAgilityUpgradeBehavior::Listen(PlayerStrengthUpgradeBehavior* strength) {
  if (!strength) return;
  // Kept apart from _strength, which may be unset when the component was found on this object, or
  // rebound later; OnDestroy needs the one actually subscribed to.
  _listened = platform::Ref<PlayerStrengthUpgradeBehavior>(strength);
  strength->HandsChanged.Add(platform::Action<>(static_cast<UpgradeBehavior*>(this), &UpgradeBehavior::Refresh));
}

void PlayerAgilityUpgradeBehavior::OnDestroy() {
  // The action is built from the same object and method as in Listen, so that it matches the one
  // added there.
  if (PlayerStrengthUpgradeBehavior* strength = _listened.Get())
    strength->HandsChanged.Remove(platform::Action<>(static_cast<UpgradeBehavior*>(this), &UpgradeBehavior::Refresh));
  UpgradeBehavior::OnDestroy();
}

void PlayerAgilityUpgradeBehavior::Fields(platform::FieldVisitor& v) {
  UpgradeBehavior::Fields(v);
  v.Field("_stackStorage", _stackStorage);
  v.Field("_hands", _hands);
  v.Field("_strength", _strength);
}

}  // namespace player
