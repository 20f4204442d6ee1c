#pragma once
#include "platform/scene/Object.h"

namespace foundation {

// Something a level adds to the scene besides its own objects (a background, fog, a sky).
// Embedded in level data as a typed value; the generator applies it when the level is built and
// clears it when the next level replaces it.
class ILevelExtensionData : public platform::Reflected {
 public:
  virtual void Apply() = 0;
  virtual void Clear() = 0;
};

}  // namespace foundation
