#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"
#include "world/traffic/CharacterNavigationController.h"
#include "world/traffic/Waypoint.h"

namespace world {

// Leads the controller on its object along a chain of waypoints: when the current point is
// reached it hands over the next one. Routes are meant to be closed loops; at a point without a
// next one the walker stays there.
class WaypointNavigator : public platform::Behaviour {
  PT_REFLECT(world, WaypointNavigator)

 public:
  Waypoint* CurrentWaypoint() const { return _currentWaypoint.Get(); }
  // The start point, for walkers placed from code; takes effect on first activation.
  void SetCurrentWaypoint(Waypoint* start) { _currentWaypoint = platform::Ref<Waypoint>(start); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("_currentWaypoint", _currentWaypoint); }

 private:
  platform::Ref<CharacterNavigationController> _controller;
  platform::Ref<Waypoint> _currentWaypoint;
};

}  // namespace world
