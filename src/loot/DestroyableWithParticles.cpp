/*
 * Destroys an item and leaves a short-lived effect where it stood. Awake loads the template early;
 * DestroyWithParticles asks for it again by the same path, takes a copy from the engine's object
 * pool, places it, tints it if asked, and then destroys both objects, the copy after a delay.
 */
#include "loot/DestroyableWithParticles.h"

#include <vector>

#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"

namespace loot {

// The effect's template is read when the item wakes, not from disk in the frame of the first delivery.
void DestroyableWithParticles::Awake() {
  if (!destroyParticlesObj.empty()) platform::Resources::LoadTemplate(destroyParticlesObj);
}

void DestroyableWithParticles::DestroyWithParticles() {
  platform::Engine& engine = platform::Engine::Current();
  if (!destroyParticlesObj.empty()) {
    // A path that yields no template skips only the effect; the item is still destroyed below.
    if (platform::GameObject* effect = platform::Resources::LoadTemplate(destroyParticlesObj)) {
      platform::GameObject* copy = platform::ObjectPool::Of(engine).Take(effect);
      copy->transform()->SetPosition(transform()->position() + _positionOffset);
      if (isChangesColorByMeshRenderer) {
        if (platform::MeshRenderer* source = targetMeshRenderer.Get()) {
          // Kept between calls: an item is destroyed at every delivery.
          static std::vector<platform::MeshRenderer*> renderers;
          // Static, so shared by every instance: pointers from the previous call must not be
          // carried over.
          renderers.clear();
          copy->GetComponentsInChildren(renderers, true);
          for (platform::MeshRenderer* r : renderers) r->SetColor(source->color);
        }
      }
      // The copy has to outlive the item for the effect to be seen, hence the delay here and none
      // below.
      engine.Destroy(copy, particlesAutodestroyTime);
    }
  }
  engine.Destroy(gameObject());
}

void DestroyableWithParticles::Fields(platform::FieldVisitor& v) {
  v.Field("_positionOffset", _positionOffset);
  v.Field("destroyParticlesObj", destroyParticlesObj);
  v.FieldNotNegative("particlesAutodestroyTime", particlesAutodestroyTime);
  v.Field("targetMeshRenderer", targetMeshRenderer);
  v.Field("isChangesColorByMeshRenderer", isChangesColorByMeshRenderer);
  v.Field("isBurstCustomValueEnabled", isBurstCustomValueEnabled);
  v.FieldNotNegative("burstCustomCount", burstCustomCount);
}

}  // namespace loot
