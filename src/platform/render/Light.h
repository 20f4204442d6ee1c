#pragma once
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"

namespace platform {

// The directional sun: it shines along its transform's forward. The renderer uses the first
// enabled one.
class Light : public Behaviour {
  PT_REFLECT(platform, Light)

 public:
  ~Light() override;

  Color color{1.f, 0.96f, 0.88f, 1.f};  // warm white
  float intensity = 0.75f;
  bool shadows = true;
  float shadowStrength = 0.8f;  // 0: no darkening, 1: only ambient light in shadow

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  friend class RenderList;
  int _listSlot = -1;
};

}  // namespace platform
