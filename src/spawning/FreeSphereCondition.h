#pragma once
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"
#include "spawning/IPositionCondition.h"

namespace spawning {

// Met when no collider on the masked layers overlaps a sphere of _radius at the position.
// Trigger colliders count as overlapping unless _ignoreTriggers is set.
class FreeSphereCondition : public IPositionCondition {
  PT_REFLECT(spawning, FreeSphereCondition)

 public:
  FreeSphereCondition() = default;
  FreeSphereCondition(float radius, std::uint32_t layer, bool ignoreTriggers)
      : _radius(radius), _layer(layer), _ignoreTriggers(ignoreTriggers) {}

  bool IsMet(platform::Vec3 position) const override;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("_radius", _radius);
    v.Field("_layer", _layer);
    v.Field("_ignoreTriggers", _ignoreTriggers);
  }

 private:
  float _radius = 0.5f;
  std::uint32_t _layer = platform::AllLayers;
  bool _ignoreTriggers = false;
};

}  // namespace spawning
