#pragma once
#include <string>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// Destroys its object with a puff: a copy of the effect template (no parent) at the object's
// position plus _positionOffset, tinted like targetMeshRenderer when asked, destroyed again after
// particlesAutodestroyTime. The burst fields are kept for effects that emit particles.
class DestroyableWithParticles : public platform::Behaviour {
  PT_REFLECT(loot, DestroyableWithParticles)

 public:
  // Template path of the effect ("Templates/Items/ItemPuff"); empty for none.
  std::string destroyParticlesObj;
  float particlesAutodestroyTime = 0.5f;
  platform::Ref<platform::MeshRenderer> targetMeshRenderer;
  bool isChangesColorByMeshRenderer = false;
  bool isBurstCustomValueEnabled = false;
  int burstCustomCount = 6;

  void Awake() override;
  void DestroyWithParticles();
  void Fields(platform::FieldVisitor& v) override;

 private:
  platform::Vec3 _positionOffset{0.f};
};

}  // namespace loot
