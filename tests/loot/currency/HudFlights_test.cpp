#include <gtest/gtest.h>

#include "PickupFixture.h"
#include "platform/scene/ObjectPool.h"

namespace loot_test {
namespace {

using platform::Vec3;

// Coin images fly on the HUD from kept slots of the animator; a landing runs the pickup's
// completion only while that pickup is still the same live copy.
class HudFlightTest : public PickupTest {
 protected:
  HudFlightTest() { AddHudCoin(); }

  loot::CollectableCurrency* PooledCoin(Vec3 at, std::int64_t cost) {
    const platform::GameObject* prefab = platform::Resources::LoadTemplate("Templates/Loot/Coin");
    platform::GameObject* go = platform::ObjectPool::Of(engine()).Take(prefab, at, platform::QuatIdentity);
    auto* coin = go->GetComponent<loot::CollectableCurrency>();
    coin->SetCost(cost);
    return coin;
  }
};

// A coin destroyed while its image flies goes back to the pool, is taken again at once and
// collected again before the old image lands: the old image lands without completing the new take
// (it pays nothing), and the coin pays its own cost once, when its own image lands.
TEST_F(HudFlightTest, AFlightWhosePickupWasDestroyedAndTakenAgainLandsWithoutPaying) {
  loot::CollectableCurrency* coin = PooledCoin(Vec3(0, 0.3f, 3), 4);
  Stay(0.5f);
  loot::CurrencyCollector* collector = NewCollector(Vec3(0, 0.5f, 3));
  for (int guard = 0; guard < 50 && animator->HudFlightsUnderWay() == 0; ++guard) Frames(1, kStep);
  ASSERT_EQ(animator->HudFlightsUnderWay(), 1);
  engine().Destroy(coin->gameObject());
  Frames(1, kStep);
  loot::CollectableCurrency* again = PooledCoin(Vec3(0, 0.3f, 3), 7);
  EXPECT_EQ(again, coin) << "the pool handed the same copy out again";
  const platform::Ref<platform::GameObject> go(again->gameObject());
  int mostInFlight = 0;
  std::int64_t paidWhenTheOldImageLanded = -1;
  for (int i = 0; i < 75; ++i) {
    const int before = animator->HudFlightsUnderWay();
    Frames(1, kStep);
    mostInFlight = std::max(mostInFlight, animator->HudFlightsUnderWay());
    if (before == 2 && animator->HudFlightsUnderWay() == 1) paidWhenTheOldImageLanded = gold->Count();
  }
  EXPECT_EQ(mostInFlight, 2) << "the copy taken again flies an image of its own";
  EXPECT_EQ(paidWhenTheOldImageLanded, 50);
  EXPECT_EQ(animator->HudFlightsUnderWay(), 0);
  EXPECT_EQ(gold->Count(), 57);
  EXPECT_EQ(added, 1);
  EXPECT_FALSE(go) << "sold and gone";
  engine().Destroy(collector->gameObject());
}

// Several coins taken in one frame each fly an image of their own, the slots are reused by the
// next batch, and every coin pays its own cost once.
TEST_F(HudFlightTest, CoinsTakenTogetherFlyOneImageEachAndTheNextBatchReusesTheSlots) {
  for (int batch = 0; batch < 2; ++batch) {
    SCOPED_TRACE(batch);
    const std::int64_t before = gold->Count();
    for (int i = 0; i < 4; ++i) PooledCoin(Vec3(-0.6f + 0.4f * static_cast<float>(i), 0.3f, 3), i + 1);
    Stay(0.5f);
    loot::CurrencyCollector* collector = NewCollector(Vec3(0, 0.5f, 3));
    int mostInFlight = 0;
    for (int i = 0; i < 75; ++i) {
      Frames(1, kStep);
      mostInFlight = std::max(mostInFlight, animator->HudFlightsUnderWay());
    }
    EXPECT_EQ(mostInFlight, 4);
    EXPECT_EQ(animator->HudFlightsUnderWay(), 0);
    EXPECT_EQ(gold->Count(), before + 1 + 2 + 3 + 4);
    engine().Destroy(collector->gameObject());
    Frames(1, kStep);
  }
  EXPECT_EQ(added, 8);
  EXPECT_EQ(animator->transform()->parent()->childCount(), 6) << "the animator, the image and four reused copies";
}

}  // namespace
}  // namespace loot_test
