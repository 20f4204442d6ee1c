/*
 * Switches an item's rigid body and collider as a pair. Awake fills in the references that the
 * data left unset and may then switch the pair off. The other methods act through whichever
 * references resolve and skip a missing part.
 */
#include "loot/EntityPhysics.h"

#include "platform/core/ScratchVector.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace loot {

void EntityPhysics::Awake() {
  if (!Body) Body = platform::Ref<platform::Rigidbody>(GetComponent<platform::Rigidbody>());
  if (!Collider) {
    platform::ScratchVector<platform::Collider*> colliders;
    gameObject()->GetComponents(*colliders);
    // Triggers are passed over: with a trigger first and a solid box second, the box is taken. If
    // all are triggers, the reference stays unset.
    for (platform::Collider* c : *colliders) {
      if (!c->isTrigger) {
        Collider = platform::Ref<platform::Collider>(c);
        break;
      }
    }
  }
  // Must follow the lookups, since Disable reaches the parts only through these two references.
  if (_disableOnAwake) Disable();
}

void EntityPhysics::Enable() {
  if (platform::Rigidbody* body = Body.Get()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
  if (platform::Collider* collider = Collider.Get()) collider->SetEnabled(true);
}

void EntityPhysics::Disable() {
  if (platform::Rigidbody* body = Body.Get()) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  if (platform::Collider* collider = Collider.Get()) collider->SetEnabled(false);
}

void EntityPhysics::SetConstraints(platform::RigidbodyConstraints constraints) {
  if (platform::Rigidbody* body = Body.Get()) body->SetConstraints(constraints);
}

bool EntityPhysics::IsEnabled() const {
  const platform::Rigidbody* body = Body.Get();
  const platform::Collider* collider = Collider.Get();
  // A missing part counts as enabled; the gravity flag is not consulted.
  return (!body || !body->isKinematic()) && (!collider || collider->enabled());
}

void EntityPhysics::Fields(platform::FieldVisitor& v) {
  v.Field("Body", Body);
  v.Field("Collider", Collider);
  v.Field("_disableOnAwake", _disableOnAwake);
}

}  // namespace loot
