/*
 * Places a shadow object relative to its parent each frame and sizes it by a configured curve, in
 * LateUpdate so that movement made in Update is included.
 */
#include "foundation/shadow/FakeShadow.h"

#include <cmath>

#include "foundation/config/ConfigHandler.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace foundation {

// Kept so that each frame scales the starting size; scaling the current size would compound.
void FakeShadow::Awake() { _initialScale = transform()->localScale(); }

void FakeShadow::LateUpdate() {
  platform::Transform* parent = transform()->parent();
  if (!parent) return;
  const FakeShadowConfig* config = ConfigHandler::FakeShadow();
  const platform::Vec3 p = parent->position();
  transform()->SetPosition(platform::Vec3(p.x, p.y + config->YOffset, p.z));
  // Sets the world rotation, so a turning parent does not tilt the shadow.
  transform()->SetRotation(platform::QuatIdentity);
  const float height = std::fabs(p.y - config->YOffset);
  transform()->SetLocalScale(_initialScale * config->ScaleByDistance.Evaluate(height));
}

}  // namespace foundation
