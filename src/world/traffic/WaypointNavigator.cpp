/*
 * Feeds a CharacterNavigationController one waypoint at a time. Start checks the route and hands
 * over the first point; Update then polls for arrival and advances _currentWaypoint together with
 * the destination. When Start refuses a route, no destination is set and Update stays idle.
 */
#include "world/traffic/WaypointNavigator.h"

#include <unordered_set>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace world {

namespace {
// Distinct points reachable from `start` along nextWayPoint, stopping at two.
int RoutePoints(Waypoint* start) {
  std::unordered_set<Waypoint*> seen;
  // A failed insert ends the walk at a repeated point: a point linked to itself gives 1, A to B
  // and back to A gives 2, and a null start gives 0.
  for (Waypoint* p = start; p && seen.size() < 2 && seen.insert(p).second; p = p->nextWayPoint.Get()) {
  }
  return static_cast<int>(seen.size());
}
}  // namespace

void WaypointNavigator::Awake() {
  _controller = platform::Ref<CharacterNavigationController>(GetComponent<CharacterNavigationController>());
}

void WaypointNavigator::Start() {
  if (!_controller) {
    platform::Log::Error("WaypointNavigator on " + gameObject()->Path() +
                         " needs a CharacterNavigationController on the same object; it stands still");
    return;
  }
  if (RoutePoints(_currentWaypoint.Get()) < 2) {
    platform::Log::Warning("WaypointNavigator on " + gameObject()->Path() +
                           ": its route has fewer than two points (set _currentWaypoint and link nextWayPoint); "
                           "it stands still");
    return;
  }
  _controller->SetDestination(_currentWaypoint->Position());
}

void WaypointNavigator::Update() {
  if (!_controller || !_controller->HasDestination() || !_controller->DestinationReached()) return;
  Waypoint* current = _currentWaypoint.Get();
  Waypoint* next = current ? current->nextWayPoint.Get() : nullptr;
  // The controller still reports arrival, so this is checked again each frame and a next point
  // linked later resumes the walk.
  if (!next) return;  // end of an open chain: stay on the last point
  _currentWaypoint = platform::Ref<Waypoint>(next);
  _controller->SetDestination(next->Position());
}

}  // namespace world
