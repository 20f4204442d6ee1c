/*
 * Turns a trigger contact into thrown loot. Update runs the delay timer down, and OnTriggerEnter
 * ignores contacts until it has finished. An accepted contact converts the stack's quantity into a
 * count, asks the dropper for that many items and hands the result to Throw, which applies the
 * forces.
 */
#include "player/movement/PlayerCollisionsHandler.h"

#include <cmath>

#include "loot/Loot.h"
#include "loot/PickapableItemCollisionsHandler.h"
#include "platform/data/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

namespace player {

// Splits the product into its floor and remainder; an exact half goes up only from an odd floor.
// For example 0.5 × 5 = 2.5 stays at 2, while 0.5 × 7 = 3.5 becomes 4.
int PlayerCollisionsHandler::DropCount(float fraction, int count) {
  const float x = fraction * static_cast<float>(count);
  const float low = std::floor(x);
  const float rest = x - low;
  int n = static_cast<int>(low);
  if (rest > 0.5f || (rest == 0.5f && n % 2 != 0)) ++n;
  return n;
}

void PlayerCollisionsHandler::Awake() { collisionDelayTimer = utilities::Timer(collisionDelayTime); }

void PlayerCollisionsHandler::Update() { collisionDelayTimer.Update(platform::Time::deltaTime()); }

void PlayerCollisionsHandler::OnTriggerEnter(platform::Collider* other) {
  if (!collisionDelayTimer.IsFinish()) return;
  // Other contacts leave before the reload below, so they do not start the delay.
  if (!other || !other->CompareTag(kDropBoxTag)) return;
  loot::LootStorage* storage = _storage.Get();
  loot::LootDropper* dropper = _lootDropper.Get();
  if (storage && dropper) {
    std::vector<loot::Loot*> drops;
    const int count = DropCount(_dropAmount, storage->Quantity());
    // The callback refers to the local drops list, so it can be used only until this block ends.
    dropper->TryDropFromTop(count, drops, [this, &drops](loot::IDroppable*) { Throw(drops); });
  }
  // Reloads even when nothing was dropped or a reference is unset: the tagged contact itself
  // starts the delay.
  collisionDelayTimer.Reload();
}

void PlayerCollisionsHandler::Throw(const std::vector<loot::Loot*>& drops) {
  for (loot::Loot* item : drops) {
    loot::PickapableItemCollisionsHandler* handler = item->collisionsHandler.Get();
    // The item's own reference is preferred, and the component lookup is the fallback. An item
    // with neither is still thrown.
    if (!handler) handler = item->GetComponent<loot::PickapableItemCollisionsHandler>();
    if (handler) handler->isNeedAutodestroyOnGround = true;
    if (loot::EntityPhysics* physics = item->Physics.Get()) {
      physics->Enable();
      // Two independent factors spread the items over x and z. With a force of 700 each sideways
      // part lies between -700 and 700, while the upward part is always 700.
      const float r1 = platform::Random::Range(-1.f, 1.f);
      const float r2 = platform::Random::Range(-1.f, 1.f);
      if (platform::Rigidbody* body = physics->Body.Get())
        body->AddForce(platform::Vec3(r1 * boxDropStartForce, boxDropStartForce, r2 * boxDropStartForce));
    }
    // Inside the loop, so the pushes add up: 3 items at 6000 give 18000 upward. An item without
    // physics still contributes its push.
    if (platform::Rigidbody* player = attachedBody.Get())
      player->AddForce(platform::Vec3(0.f, collisionWithCarForce, 0.f));
  }
}

void PlayerCollisionsHandler::Fields(platform::FieldVisitor& v) {
  v.Field("_storage", _storage);
  v.Field("_lootDropper", _lootDropper);
  v.Field("_dropAmount", _dropAmount);
  v.Field("attachedBody", attachedBody);
  v.Field("collisionDelayTime", collisionDelayTime);
  v.Field("boxDropStartForce", boxDropStartForce);
  v.Field("collisionWithCarForce", collisionWithCarForce);
}

}  // namespace player
