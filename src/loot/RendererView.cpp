/*
 * Passes an item's colour on to mesh renderers that are either assigned in data or looked up once
 * in Awake.
 */
#include "loot/RendererView.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace loot {

void RendererView::Awake() {
  if (!_renderer)
    _renderer = platform::Ref<platform::MeshRenderer>(GetComponentInChildren<platform::MeshRenderer>(true));
}

void RendererView::SetMaterial(platform::Color material) {
  if (platform::MeshRenderer* r = _renderer.Get()) r->SetColor(material);
}

void MultiRendererView::Awake() {
  // One assigned entry is enough to turn the search off; renderers added below this object after
  // Awake are not picked up.
  if (!_renderers.empty()) return;
  for (platform::MeshRenderer* r : gameObject()->GetComponentsInChildren<platform::MeshRenderer>(true))
    _renderers.emplace_back(r);
}

void MultiRendererView::SetMaterial(platform::Color material) {
  for (auto& ref : _renderers)
    if (platform::MeshRenderer* r = ref.Get()) r->SetColor(material);
}

}  // namespace loot
