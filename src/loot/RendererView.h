#pragma once
#include <vector>

#include "loot/IRendererView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"

namespace loot {

// Gives one renderer the item's material. Unset, it takes the first renderer on this object or
// its children (inactive ones included).
class RendererView : public platform::Behaviour, public IRendererView {
  PT_REFLECT(loot, RendererView)

 public:
  void SetMaterial(platform::Color material) override;
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("_renderer", _renderer); }

 private:
  platform::Ref<platform::MeshRenderer> _renderer;
};

// Gives every listed renderer the item's material, in list order. An empty list takes all
// renderers in the children.
class MultiRendererView : public platform::Behaviour, public IRendererView {
  PT_REFLECT(loot, MultiRendererView)

 public:
  void SetMaterial(platform::Color material) override;
  void Awake() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("_renderers", _renderers); }

 private:
  std::vector<platform::Ref<platform::MeshRenderer>> _renderers;
};

}  // namespace loot
