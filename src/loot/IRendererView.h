#pragma once
#include "platform/math/Math.h"

namespace loot {

// Something that can take an item's material. Materials are flat colours in this engine.
class IRendererView {
 public:
  virtual ~IRendererView() = default;
  virtual void SetMaterial(platform::Color material) = 0;
};

}  // namespace loot
