#pragma once
#include <vector>

#include "platform/scene/RefCodec.h"
#include "spawning/SpawnParameterProvider.h"

namespace spawning {

// Hands out the first point that has no child object at all; the copy becomes a child of its
// point, so the point is taken until that copy is destroyed or moved to another parent.
class FreePointProvider : public SpawnParameterProvider {
  PT_REFLECT(spawning, FreePointProvider)

 public:
  struct Container {
    platform::Ref<platform::Transform> Point;
    // A missing point is never free.
    bool Free() const { return Point && Point->childCount() == 0; }
  };

  // Built from the points, in order, on the first query that finds it empty.
  std::vector<Container> Containers;

  bool TryGetParameters(SpawnParameters& parameters) override;
  // The first free point's world position and rotation, parented to it (defaults when none is free).
  SpawnParameters GetParameters() override;

  std::vector<platform::Ref<platform::Transform>>& points() { return _points; }
  void Fields(platform::FieldVisitor& v) override { v.Field("_points", _points); }

 private:
  const Container* FirstFree() const;

  std::vector<platform::Ref<platform::Transform>> _points;
};

}  // namespace spawning
