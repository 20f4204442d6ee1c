/*
 * Keeps a mesh renderer in the engine's RenderList between OnEnable and OnDisable and names its
 * drawing settings for the field visitor.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/RenderList.h"

namespace platform {

namespace {
RenderList* List() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindService<RenderList>() : nullptr;
}
}  // namespace

MeshRenderer::~MeshRenderer() {
  // A slot of -1 means unlisted, which also holds once the list itself has been destroyed.
  if (_listSlot >= 0)
    if (RenderList* list = List()) list->Remove(this);
}

void MeshRenderer::OnEnable() { Engine::Current().Service<RenderList>().Add(this); }

void MeshRenderer::OnDisable() {
  if (RenderList* list = List()) list->Remove(this);
}

void MeshRenderer::Fields(FieldVisitor& v) {
  v.Field("mesh", mesh);
  v.Field("color", color);
  v.Field("emission", emission);
  v.Field("castShadows", castShadows);
  v.Field("receiveShadows", receiveShadows);
}

}  // namespace platform
