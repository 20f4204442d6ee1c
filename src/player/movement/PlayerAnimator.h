#pragma once
#include "loot/LootStorage.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "player/movement/PlayerFreeMovement.h"

namespace player {

// Drives the character's animator from its movement speed and the carried stack: "Speed" is
// the distance of the last physics step; "AltAnimation" (the empty-handed set) is chosen while
// moving and keeps its value while standing.
class PlayerAnimator : public platform::Behaviour {
  PT_REFLECT(player, PlayerAnimator)

 public:
  static int IdleId();
  static int SpeedId();
  static int AltAnimationId();

  void OnMove(float speed);
  // Sets the references data would set (before the first activation for the stack).
  void Bind(PlayerFreeMovement* movement, loot::LootStorage* storage, platform::Animator* animator);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  void OnStackUpdated();

  platform::Ref<PlayerFreeMovement> _freeMovement;
  platform::Ref<loot::LootStorage> _lootStorage;
  platform::Ref<platform::Animator> _animator;
  bool _stackSubscribed = false;
};

}  // namespace player
