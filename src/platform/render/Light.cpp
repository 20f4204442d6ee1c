/*
 * Enters a light into the engine's RenderList while it is enabled and names its settings for the
 * field visitor. The destructor takes out a light that is still listed, so the list keeps no
 * dangling pointer.
 */
#include "platform/render/Light.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/RenderList.h"

namespace platform {

namespace {
RenderList* List() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindService<RenderList>() : nullptr;
}
}  // namespace

Light::~Light() {
  if (_listSlot >= 0)
    if (RenderList* list = List()) list->Remove(this);
}

void Light::OnEnable() { Engine::Current().Service<RenderList>().Add(this); }

void Light::OnDisable() {
  if (RenderList* list = List()) list->Remove(this);
}

void Light::Fields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("shadows", shadows);
  v.Field("shadowStrength", shadowStrength);
}

}  // namespace platform
