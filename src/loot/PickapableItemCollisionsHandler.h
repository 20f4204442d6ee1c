#pragma once
#include "loot/DestroyableWithParticles.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// Destroys an item that lands on the ground after being knocked loose: when a collider tagged
// "Ground" enters the item's trigger volume or touches its body while isNeedAutodestroyOnGround
// is set. The flag is off for items on pallets, in hands and at receivers. A knocked item that
// misses the ground altogether (thrown over the edge of the town) goes the same way once it has
// fallen below kLostBelow, instead of falling for ever.
class PickapableItemCollisionsHandler : public platform::Behaviour {
  PT_REFLECT(loot, PickapableItemCollisionsHandler)

 public:
  static constexpr std::string_view kGroundTag = "Ground";
  static constexpr float kLostBelow = -50.f;

  platform::Ref<DestroyableWithParticles> destroyableWithParticles;
  bool isNeedAutodestroyOnGround = false;

  void SetAutodestroyOnGround(bool value) { isNeedAutodestroyOnGround = value; }

  void Awake() override;
  void OnTriggerEnter(platform::Collider* other) override;
  void OnCollisionEnter(const platform::Collision& collision) override;
  void FixedUpdate() override;
  void Fields(platform::FieldVisitor& v) override;
  void OnReturnedToPool() override { _destroying = false; }

 private:
  void Touched(platform::Collider* other);
  void Destroy();
  bool _destroying = false;
};

}  // namespace loot
