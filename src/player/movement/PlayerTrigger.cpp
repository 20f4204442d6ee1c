/*
 * Reports the player's visits by counting its colliders inside the volume. With two colliders the
 * count goes 0, 1, 2 and back to 0; only the steps from 0 to 1 and from 1 to 0 raise events.
 */
#include "player/movement/PlayerTrigger.h"

#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace player {

bool PlayerTrigger::IsPlayer(const platform::Collider* other) {
  if (!other) return false;
  if (other->gameObject()->CompareTag(kPlayerTag)) return true;
  // An untagged collider still counts when the body it is attached to sits on a tagged object.
  const platform::Rigidbody* body = other->attachedRigidbody();
  return body && body->gameObject()->CompareTag(kPlayerTag);
}

void PlayerTrigger::OnTriggerEnter(platform::Collider* other) {
  if (!IsPlayer(other)) return;
  if (_inside++ == 0) onPlayerEntered.Invoke();
}

void PlayerTrigger::OnTriggerExit(platform::Collider* other) {
  // An exit without a counted entry is ignored, which keeps the count from going negative.
  if (!IsPlayer(other) || _inside == 0) return;
  if (--_inside == 0) onPlayerExited.Invoke();
}

void PlayerTrigger::Fields(platform::FieldVisitor& v) {
  v.Field("onPlayerEntered", onPlayerEntered);
  v.Field("onPlayerExited", onPlayerExited);
}

}  // namespace player
