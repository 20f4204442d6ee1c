#pragma once
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"

namespace world {

// One point of a walking route. Walkers follow nextWayPoint; the previous point and the
// branches only describe the layout.
class Waypoint : public platform::Behaviour {
  PT_REFLECT(world, Waypoint)

 public:
  platform::Ref<Waypoint> previousWayPoint;
  platform::Ref<Waypoint> nextWayPoint;
  std::vector<platform::Ref<Waypoint>> branches;

  float ReachTargetThreshold() const { return _reachTargetThreshold; }
  float Width() const { return _width; }
  platform::Vec3 Position() const;

  void Fields(platform::FieldVisitor& v) override;

 private:
  float _reachTargetThreshold = 2.f;
  float _width = 2.f;
};

}  // namespace world
