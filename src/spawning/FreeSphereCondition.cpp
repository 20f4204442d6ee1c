/*
 * Accepts a position when a physics sphere query there finds no collider on the chosen layers.
 */
#include "spawning/FreeSphereCondition.h"

#include "platform/data/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"

namespace spawning {

bool FreeSphereCondition::IsMet(platform::Vec3 position) const {
  return platform::PhysicsWorld::Get().OverlapSphere(position, _radius, _layer, !_ignoreTriggers).empty();
}

}  // namespace spawning
