#pragma once
#include <vector>

#include "platform/scene/Engine.h"

namespace platform {

class MeshRenderer;
class Light;

// The enabled renderers and lights of this engine, kept up to date by their OnEnable/OnDisable
// so the renderer never walks the scene tree. Exists in headless runs too (it is only a list).
class RenderList : public EngineService {
 public:
  explicit RenderList(Engine&) {}
  ~RenderList() override;

  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(Light* l);
  void Remove(Light* l);

  const std::vector<MeshRenderer*>& renderers() const { return _renderers; }
  // The first enabled light, or null.
  Light* sun() const { return _lights.empty() ? nullptr : _lights.front(); }

 private:
  std::vector<MeshRenderer*> _renderers;  // unordered: removal swaps with the last
  std::vector<Light*> _lights;            // in enable order
};

}  // namespace platform
