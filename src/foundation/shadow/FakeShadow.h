#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

namespace foundation {

// A blob shadow: keeps its object at the parent's position raised by YOffset, unrotated, and
// shrinks it with the parent's height above the ground (FakeShadowConfig).
class FakeShadow : public platform::Behaviour {
  PT_REFLECT(foundation, FakeShadow)

 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  platform::Vec3 _initialScale{1.f};
};

}  // namespace foundation
