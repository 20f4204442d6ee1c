/*
 * Feeds the animator from two sources: speed reports from the movement component and changes of
 * the carried stack. Awake or Bind subscribes to the speed event, and Start subscribes to the
 * stack's collection. A stack change replays the movement's stored speed through OnMove, so both
 * sources follow one rule for the parameters. OnDestroy detaches from both.
 */
#include "player/movement/PlayerAnimator.h"

#include "platform/data/TypeRegistry.h"

namespace player {

int PlayerAnimator::IdleId() {
  // The function-local static hashes the name on the first call and reuses the id on later ones.
  static const int id = platform::Animator::StringToHash("Idle");
  return id;
}
int PlayerAnimator::SpeedId() {
  static const int id = platform::Animator::StringToHash("Speed");
  return id;
}
int PlayerAnimator::AltAnimationId() {
  static const int id = platform::Animator::StringToHash("AltAnimation");
  return id;
}

void PlayerAnimator::Awake() {
  if (!_animator) _animator = platform::Ref<platform::Animator>(GetComponent<platform::Animator>());
  if (PlayerFreeMovement* movement = _freeMovement.Get())
    movement->SpeedUpdated.AddListener(platform::Action<float>(this, &PlayerAnimator::OnMove));
}

void PlayerAnimator::Bind(PlayerFreeMovement* movement, loot::LootStorage* storage, platform::Animator* animator) {
  const platform::Action<float> onMove(this, &PlayerAnimator::OnMove);
  // Leaving the old movement before joining the new one keeps a single subscription even when the
  // same movement is bound again.
  if (PlayerFreeMovement* old = _freeMovement.Get()) old->SpeedUpdated.RemoveListener(onMove);
  _freeMovement = platform::Ref<PlayerFreeMovement>(movement);
  if (movement) movement->SpeedUpdated.AddListener(onMove);
  _lootStorage = platform::Ref<loot::LootStorage>(storage);
  _animator = platform::Ref<platform::Animator>(animator);
}

void PlayerAnimator::Start() {
  if (loot::LootStorage* storage = _lootStorage.Get()) {
    storage->Collection.OnChanged().Add(platform::Action<>(this, &PlayerAnimator::OnStackUpdated));
    // Tells OnDestroy whether Start got as far as subscribing, so it does not remove a listener
    // that was not added.
    _stackSubscribed = true;
  }
  if (platform::Animator* animator = _animator.Get()) animator->PlayHash(IdleId());
}

void PlayerAnimator::OnDestroy() {
  if (PlayerFreeMovement* movement = _freeMovement.Get())
    movement->SpeedUpdated.RemoveListener(platform::Action<float>(this, &PlayerAnimator::OnMove));
  if (loot::LootStorage* storage = _lootStorage.Get(); storage && _stackSubscribed)
    storage->Collection.OnChanged().Remove(platform::Action<>(this, &PlayerAnimator::OnStackUpdated));
}

void PlayerAnimator::OnMove(float speed) {
  platform::Animator* animator = _animator.Get();
  if (!animator) return;
  // At speed 0 the flag is not written. While moving, a missing storage counts as empty hands: 0
  // items give true, 1 item gives false.
  if (speed > 0.f) {
    const loot::LootStorage* storage = _lootStorage.Get();
    animator->SetBool(AltAnimationId(), !storage || storage->Collection.Count() < 1);
  }
  animator->SetFloat(SpeedId(), speed);
}

void PlayerAnimator::OnStackUpdated() {
  const PlayerFreeMovement* movement = _freeMovement.Get();
  // Without a movement the speed passed is 0, which updates "Speed" but leaves "AltAnimation"
  // alone.
  OnMove(movement ? movement->Speed() : 0.f);
}

void PlayerAnimator::Fields(platform::FieldVisitor& v) {
  v.Field("_freeMovement", _freeMovement);
  v.Field("_lootStorage", _lootStorage);
  v.Field("_animator", _animator);
}

}  // namespace player
