#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// An item's body and solid collider, switched together: off (kinematic, no gravity, collider
// disabled) while the item is stored, carried or flying, on while it falls freely. Off costs
// nothing in the physics step.
class EntityPhysics : public platform::Behaviour {
  PT_REFLECT(loot, EntityPhysics)

 public:
  platform::Ref<platform::Rigidbody> Body;
  platform::Ref<platform::Collider> Collider;

  void Enable();
  void Disable();
  void SetConstraints(platform::RigidbodyConstraints constraints);
  bool IsEnabled() const;

  // Unset references take the body and the first solid collider on this object. With
  // _disableOnAwake a fresh copy starts switched off (items wait on pallets without physics).
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override;

 private:
  bool _disableOnAwake = false;
};

}  // namespace loot
