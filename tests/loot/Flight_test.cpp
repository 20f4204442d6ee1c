#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "DeliveryFixture.h"
#include "LootFixture.h"
#include "loot/ItemsConfig.h"
#include "platform/time/Time.h"

namespace loot_test {
namespace {

using loot::Loot;
using platform::GameObject;
using platform::Vec3;

constexpr float kDt = 1.f / 60.f;

class FlightTest : public LootTest {
 protected:
  FlightTest() {
    loot = loot::ItemsConfig::Get()->CreateItem("TestBox", Vec3(0.f));
    target = engine().CreateGameObject("Target");
  }
  void Throw(float speed) {
    loot->Take(nullptr);
    loot->ThrowTo(target->transform(), speed, [this](loot::IThrowable* thrown) {
      ++arrivals;
      arrivedAt = platform::Time::time();
      EXPECT_EQ(thrown, static_cast<loot::IThrowable*>(loot));
      distanceAtArrival = platform::Distance(loot->transform()->position(), target->transform()->position());
    });
  }
  // Runs frames until the arrival or `seconds`, moving the target by `targetVelocity` each frame
  // and noting the highest point above the straight line from `lineFrom` to the target.
  void Fly(float seconds, Vec3 targetVelocity = Vec3(0.f)) {
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames && arrivals == 0; ++i) {
      Frames(1, kDt);
      peak = std::max(peak, loot->transform()->position().y);
      target->transform()->SetPosition(target->transform()->position() + targetVelocity * kDt);
    }
  }

  Loot* loot = nullptr;
  GameObject* target = nullptr;
  int arrivals = 0;
  float arrivedAt = -1.f;
  float distanceAtArrival = -1.f;
  float peak = 0.f;
};

TEST_F(FlightTest, ThrowLandsOnTheTargetAfterStartDistanceOverSpeed) {
  struct Case {
    const char* name;
    Vec3 targetAt;
    Vec3 targetVelocity;
    float speed;
  } cases[] = {
      {"still target", Vec3(6, 0, 0), Vec3(0.f), 3.f},             // 2 s
      {"raised target", Vec3(0, 3, 4), Vec3(0.f), 10.f},           // 0.5 s
      {"target walking away", Vec3(4, 0, 0), Vec3(0, 0, 2), 4.f},  // 1 s from the start distance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    loot->transform()->SetPosition(Vec3(0.f));
    target->transform()->SetPosition(c.targetAt);
    arrivals = 0;
    peak = 0.f;
    const float start = platform::Time::time();
    const float distance = platform::Distance(Vec3(0.f), c.targetAt);
    const float duration = distance / c.speed;
    Throw(c.speed);
    Fly(duration * 2.f, c.targetVelocity);
    ASSERT_EQ(arrivals, 1);
    // It ends as soon as it is within 0.2 of the target: at most a few frames early, never late.
    EXPECT_LE(arrivedAt - start, duration + kDt * 1.01f);
    EXPECT_GE(arrivedAt - start, duration - 4 * kDt);
    EXPECT_LE(distanceAtArrival, 0.2f);
    if (c.targetAt.y == 0.f) {
      EXPECT_NEAR(peak, distance, distance * 0.02f);  // the arc peaks at 1 × distance
    }
    Frames(5);
    EXPECT_EQ(arrivals, 1);  // the completion runs once
  }
}

TEST_F(FlightTest, ThrowFromTheTargetItselfArrivesOnTheFirstFrame) {
  target->transform()->SetPosition(Vec3(0.f));
  Throw(5.f);
  Frames(1, kDt);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LE(distanceAtArrival, 1e-5f);
}

// A speed that cannot carry the item anywhere means no flight time: it lands on the first frame.
TEST_F(FlightTest, ThrowAtNoUsableSpeedLandsOnTheFirstFrame) {
  for (float speed : {0.f, -3.f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(speed);
    loot->transform()->SetPosition(Vec3(0.f));
    target->transform()->SetPosition(Vec3(6, 0, 0));
    arrivals = 0;
    Throw(speed);
    Frames(1, kDt);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LE(distanceAtArrival, 1e-5f);
    EXPECT_TRUE(loot->Movement->IsFinished());
    Frames(5, kDt);
    EXPECT_EQ(arrivals, 1);
  }
}

TEST_F(FlightTest, DestroyedTargetStopsTheFlightWhereItIs) {
  target->transform()->SetPosition(Vec3(6, 0, 0));
  Throw(3.f);
  Fly(1.f);
  engine().Destroy(target);
  Frames(1, kDt);
  const Vec3 stopped = loot->transform()->position();
  Frames(120, kDt);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(loot->transform()->position(), stopped);
  EXPECT_GT(stopped.y, 1.f);  // still in the air: nothing lets it fall on its own
}

TEST_F(FlightTest, ANewThrowReplacesTheFlightWithoutItsCompletion) {
  target->transform()->SetPosition(Vec3(6, 0, 0));
  int first = 0;
  loot->Take(nullptr);
  loot->ThrowTo(target->transform(), 3.f, [&](loot::IThrowable*) { ++first; });
  Fly(0.5f);
  GameObject* other = engine().CreateGameObject("Other");
  other->transform()->SetPosition(Vec3(-2, 0, 0));
  target = other;
  Throw(10.f);
  Fly(3.f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(arrivals, 1);
  EXPECT_LE(distanceAtArrival, 0.2f);
}

class HandsFlightTest : public DeliveryTest {};

// Hands set to throw at speed 0 still build the tower: every item taken from the pallet lands.
TEST_F(HandsFlightTest, HandsWithoutASpeedStillLandEveryItemTheyTake) {
  Character who = MakeCharacter(20, 1, Vec3(-3, 0.5f, 0));
  who.hands->Speed = 0.f;
  Pallet pallet = MakePallet(Vec3(0, 0.5f, 0), 4);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  Stay(1.5f);
  EXPECT_EQ(who.stack->Quantity(), 4);
  EXPECT_EQ(pallet.pile->Quantity(), 0);
  EXPECT_EQ(who.handList[0]->Height(), 4) << "no item is left hanging in the air";
}

}  // namespace
}  // namespace loot_test
