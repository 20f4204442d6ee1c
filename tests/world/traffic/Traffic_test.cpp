#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "support/SceneFixture.h"
#include "world/traffic/CharacterNavigationController.h"
#include "world/traffic/Waypoint.h"
#include "world/traffic/WaypointNavigator.h"

using platform::GameObject;
using platform::Vec3;
using world::CharacterNavigationController;
using world::Waypoint;
using world::WaypointNavigator;

namespace {

class TrafficTest : public testing_support::SceneTest {
 protected:
  Waypoint* Point(const std::string& name, Vec3 at) {
    GameObject* go = engine().CreateGameObject(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<Waypoint>();
  }
  WaypointNavigator* Walker(Vec3 at, Waypoint* start) {
    GameObject* go = engine().CreateGameObject("Walker");
    go->transform()->SetPosition(at);
    go->AddComponent<CharacterNavigationController>();
    auto* navigator = go->AddComponent<WaypointNavigator>();
    navigator->SetCurrentWaypoint(start);
    return navigator;
  }
};

float Horizontal(Vec3 a, Vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The walker starts exactly on its first point and walks the loop A → B → C → A → ... in the order
// the points link to each other, at its own speed.
TEST_F(TrafficTest, WalkerStartingOnAWaypointWalksTheLoopInOrder) {
  ASSERT_TRUE(platform::SceneManager::LoadScene("TrafficRoute"));
  GameObject* walker = engine().Find("Walker");
  ASSERT_NE(walker, nullptr);
  auto* navigator = walker->GetComponent<WaypointNavigator>();
  ASSERT_EQ(navigator->CurrentWaypoint()->gameObject()->name, "A");

  std::vector<std::string> visited{"A"};
  float closestToC = 1e9f;
  const Vec3 c = engine().Find("Route/C")->transform()->position();
  // One loop is 4 + 3.6 + 3.6 m, about 3.7 s at 3 m/s: after 7 s it is on its way to A the third time.
  for (int frame = 0; frame < 60 * 7; ++frame) {
    Frames(1);
    const std::string& now = navigator->CurrentWaypoint()->gameObject()->name;
    if (now != visited.back()) visited.push_back(now);
    closestToC = std::min(closestToC, Horizontal(walker->transform()->position(), c));
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "C", "A", "B", "C", "A"}));
  EXPECT_LT(closestToC, 0.25f);  // it really went to the corner, not just switched targets
  EXPECT_NEAR(walker->transform()->position().y, 0.f, 1e-4f);
}

// Reaching is decided on the horizontal distance alone, bounded by the stop distance (0.2).
TEST_F(TrafficTest, DestinationCountsAsReachedWithinStopDistanceWhateverItsHeight) {
  struct Case {
    Vec3 offset;  // destination minus the walker's position
    bool reached;
  } cases[] = {
      {Vec3(0, 0, 0), true},       // exactly on it
      {Vec3(0.1f, 3, 0), true},    // close, far above
      {Vec3(0, -2, 0.19f), true},  // close, below
      {Vec3(0.3f, 0, 0), false},   // just outside
      {Vec3(2, 0, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y << "," << c.offset.z);
    GameObject* go = engine().CreateGameObject("Walker");
    go->transform()->SetPosition(Vec3(5, 0, 5));
    auto* controller = go->AddComponent<CharacterNavigationController>();
    controller->SetDestination(Vec3(5, 0, 5) + c.offset);
    Frames(1);
    EXPECT_EQ(controller->DestinationReached(), c.reached);
    if (!c.reached) {
      // It turned towards the destination and stepped 3 m/s along its new facing.
      const Vec3 flat = glm::normalize(Vec3(c.offset.x, 0, c.offset.z));
      EXPECT_NEAR(glm::dot(go->transform()->forward(), flat), 1.f, 1e-4f);
      EXPECT_NEAR(Horizontal(go->transform()->position(), Vec3(5, 0, 5)), 3.f / 60.f, 1e-4f);
    } else {
      EXPECT_EQ(go->transform()->position(), Vec3(5, 0, 5));
    }
    engine().DestroyImmediate(go);
  }
}

// A route the walker cannot walk is reported once and the walker stands; the game goes on.
TEST_F(TrafficTest, RouteWithFewerThanTwoPointsIsReportedOnceAndTheWalkerStands) {
  enum class Route { None, Single, SelfLoop };
  for (Route route : {Route::None, Route::Single, Route::SelfLoop}) {
    SCOPED_TRACE(static_cast<int>(route));
    platform::LogCapture capture;
    Waypoint* start = nullptr;
    if (route != Route::None) start = Point("Lonely", Vec3(3, 0, 0));
    if (route == Route::SelfLoop) start->nextWayPoint = platform::Ref<Waypoint>(start);
    WaypointNavigator* navigator = Walker(Vec3(0, 0, 0), start);
    Frames(60);
    EXPECT_EQ(navigator->transform()->position(), Vec3(0, 0, 0));
    EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "fewer than two points"));
    engine().DestroyImmediate(navigator->gameObject());
    if (start) engine().DestroyImmediate(start->gameObject());
  }
}

// An open chain is walked to its end, where the walker stays.
TEST_F(TrafficTest, WalkerStaysAtTheEndOfAnOpenChain) {
  Waypoint* a = Point("A", Vec3(0, 0, 1));
  Waypoint* b = Point("B", Vec3(0, 0, 3));
  a->nextWayPoint = platform::Ref<Waypoint>(b);
  WaypointNavigator* navigator = Walker(Vec3(0, 0, 0), a);
  Frames(120);
  EXPECT_EQ(navigator->CurrentWaypoint(), b);
  const Vec3 at = navigator->transform()->position();
  EXPECT_LT(Horizontal(at, b->Position()), 0.2f + 1e-4f);
  Frames(30);
  EXPECT_EQ(navigator->transform()->position(), at);
}

// A deactivated walker keeps its place on the route and carries on from there.
TEST_F(TrafficTest, DeactivatedWalkerKeepsItsPlaceOnTheRoute) {
  Waypoint* a = Point("A", Vec3(0, 0, 0));
  Waypoint* b = Point("B", Vec3(0, 0, 6));
  a->nextWayPoint = platform::Ref<Waypoint>(b);
  b->nextWayPoint = platform::Ref<Waypoint>(a);
  WaypointNavigator* navigator = Walker(Vec3(0, 0, 0), a);
  Frames(30);  // on its way to B
  ASSERT_EQ(navigator->CurrentWaypoint(), b);
  const Vec3 at = navigator->transform()->position();
  navigator->gameObject()->SetActive(false);
  Frames(30);
  EXPECT_EQ(navigator->transform()->position(), at);
  navigator->gameObject()->SetActive(true);
  Frames(30);
  EXPECT_EQ(navigator->CurrentWaypoint(), b);
  EXPECT_GT(navigator->transform()->position().z, at.z + 1.f);
}

}  // namespace
