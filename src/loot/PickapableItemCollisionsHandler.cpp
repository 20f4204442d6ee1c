/*
 * Destroys a fallen item through its particle effect. Trigger and solid contacts both go through
 * Touched, which reacts to ground only, while FixedUpdate catches items that dropped below the
 * height limit without a contact. The _destroying flag makes the first of these win.
 */
#include "loot/PickapableItemCollisionsHandler.h"

#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace loot {

void PickapableItemCollisionsHandler::Awake() {
  // A reference that is already set takes priority over the component on this object.
  if (!destroyableWithParticles)
    destroyableWithParticles = platform::Ref<DestroyableWithParticles>(GetComponent<DestroyableWithParticles>());
}

void PickapableItemCollisionsHandler::OnTriggerEnter(platform::Collider* other) { Touched(other); }

// Items rest with a solid collider only while they fall freely, so the solid contact with the
// ground is what usually reports the landing.
void PickapableItemCollisionsHandler::OnCollisionEnter(const platform::Collision& collision) {
  Touched(collision.collider);
}

void PickapableItemCollisionsHandler::FixedUpdate() {
  if (isNeedAutodestroyOnGround && !_destroying && transform()->position().y < kLostBelow) Destroy();
}

void PickapableItemCollisionsHandler::Touched(platform::Collider* other) {
  // Contacts count only while isNeedAutodestroyOnGround is on, so an item can touch the ground
  // unharmed when it is off.
  if (!isNeedAutodestroyOnGround || _destroying || !other || !other->CompareTag(kGroundTag)) return;
  Destroy();
}

void PickapableItemCollisionsHandler::Destroy() {
  DestroyableWithParticles* effect = destroyableWithParticles.Get();
  // Without an effect the item stays and the flag remains unset, so a later contact or physics
  // step tries again.
  if (!effect) return;
  // Set before the effect starts, so that further contacts cannot start it twice.
  _destroying = true;
  effect->DestroyWithParticles();
}

void PickapableItemCollisionsHandler::Fields(platform::FieldVisitor& v) {
  v.Field("destroyableWithParticles", destroyableWithParticles);
  v.Field("isNeedAutodestroyOnGround", isNeedAutodestroyOnGround);
}

}  // namespace loot
