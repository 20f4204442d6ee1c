/*
 * Reads a route point's position from its transform, so moving the object moves the point, and
 * lists its links and sizes for data.
 */
#include "world/traffic/Waypoint.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Transform.h"

namespace world {

platform::Vec3 Waypoint::Position() const { return transform()->position(); }

void Waypoint::Fields(platform::FieldVisitor& v) {
  v.Field("previousWayPoint", previousWayPoint);
  v.Field("nextWayPoint", nextWayPoint);
  v.Field("branches", branches);
  v.Field("ReachTargetThreshold", _reachTargetThreshold);
  v.Field("Width", _width);
}

}  // namespace world
