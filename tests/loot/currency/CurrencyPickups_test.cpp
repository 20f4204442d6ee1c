/*
 * Follows coins from lying on the ground, through being taken by a collector or by their own timer
 * and flying to the counter, to the sale that raises the currency count. Time moves on as Frames
 * and Stay step the engine, so the waits are chosen against the 5 s after which a coin takes
 * itself. The count carries over from case to case, so looping tests compare with a value read, or
 * set, at the start of each case. The last test makes its coins through a payout and emitters
 * instead of placing them by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "PickupFixture.h"
#include "loot/LootSaller.h"
#include "loot/currency/CurrencyPayout.h"
#include "loot/currency/Emitters.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/Prefs.h"
#include "spawning/SingleSpawnPointProvider.h"
#include "spawning/SpawnControl.h"

namespace loot_test {
namespace {

using platform::Vec3;

TEST_F(PickupTest, ATouchedPickupFliesToTheCounterAndAddsItsCostOnArrival) {
  loot::CollectableCurrency* coin = NewCoin(Vec3(5, 0.3f, 2), 3);
  // The reference turns false once the object is gone, which the plain `coin` pointer cannot show.
  // The loop below tests it before touching `coin`.
  const platform::Ref<platform::GameObject> go(coin->gameObject());
  Stay(0.5f);
  const Vec3 landed = coin->transform()->position();
  EXPECT_GT(landed.y, 0.f) << "it stops where it touches the ground";
  Stay(0.5f);
  EXPECT_FLOAT_EQ(coin->transform()->position().y, landed.y);
  EXPECT_TRUE(coin->CanTook());

  NewCollector(Vec3(5, 0.5f, 2));
  Frames(1, kStep);
  EXPECT_FALSE(coin->CanTook());
  const Vec3 destination = *animator->GetWorldPosition();
  std::vector<float> gaps;
  // Runs until the count leaves 50, with 200 frames (4 s) as the limit. The gap is measured before
  // each step, so the last entry is the distance from which the paying frame started.
  for (int i = 0; i < 200 && go && coin->currency()->Count() == 50; ++i) {
    gaps.push_back(std::fabs(destination.x - coin->transform()->position().x));
    Frames(1, kStep);
  }
  // Also keeps the index size() - 2 below within the vector.
  ASSERT_GT(gaps.size(), 3u);
  for (std::size_t i = 1; i < gaps.size(); ++i) EXPECT_LT(gaps[i], gaps[i - 1]) << "closer every frame";
  EXPECT_LT(gaps.back(), 0.5f) << "arrives once x is within the stop distance";
  EXPECT_GE(gaps[gaps.size() - 2], 0.5f) << "and not before";
  EXPECT_EQ(gold->Count(), 53);
  EXPECT_EQ(platform::Prefs::GetInt("Currency.Gold"), 53);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(platform::Haptics::null()->calls, std::vector<platform::HapticKind>{platform::HapticKind::Peek});
  // Time for the sold coin to finish hiding; the count is then read again to show that its removal
  // pays nothing more.
  Stay(0.3f);
  EXPECT_FALSE(go) << "hidden, then gone";
  EXPECT_EQ(gold->Count(), 53) << "sold once";
}

TEST_F(PickupTest, PickupsTakenTogetherEachAddTheirOwnCostEvenZero) {
  struct Case {
    const char* name;
    std::vector<Vec3> at;
    std::vector<int> costs;
    // Whether the sale happens inside Take itself, before another frame runs. That is so when the
    // coin is already within the stop distance in x, as at x = 0 under the centred counter.
    bool soldInTheSameFrame;
  } cases[] = {
      {"two at once", {Vec3(4, 0.3f, 0), Vec3(4.5f, 0.3f, 0.5f)}, {3, 4}, false},
      {"worth nothing", {Vec3(4, 0.3f, 0)}, {0}, false},
      {"right below the counter in x", {Vec3(0, 0.3f, 3)}, {2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = gold->Count();
    added = 0;
    platform::Haptics::null()->calls.clear();
    int total = 0;
    std::vector<loot::CollectableCurrency*> coins;
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      coins.push_back(NewCoin(c.at[i], c.costs[i]));
      total += c.costs[i];
    }
    Frames(1, kStep);
    // Take does not sell; it runs the given completion on arrival, and the completion sells. The
    // coin arrives as an ITakeable, so the dynamic_cast crosses over to its other interface.
    for (auto* coin : coins) coin->Take([](loot::ITakeable* t) { dynamic_cast<loot::ISaleable*>(t)->Sale(); });
    EXPECT_EQ(added == static_cast<int>(coins.size()), c.soldInTheSameFrame);
    // Long enough for the flights, yet short of the 5 s timer, so the coins are paid through the
    // Take above.
    Stay(3.f);
    EXPECT_EQ(gold->Count(), before + total);
    EXPECT_EQ(added, static_cast<int>(coins.size())) << "the event for every pickup";
    EXPECT_EQ(platform::Haptics::null()->calls.size(), coins.size());
  }
}

TEST_F(PickupTest, AnUntouchedPickupCollectsItselfFiveSecondsAfterItAppears) {
  loot::CollectableCurrency* coin = NewCoin(Vec3(6, 0.3f, 0), 5);
  // 4.9 s is 245 frames and the next 0.2 s another 10, so the two checks lie on either side of the
  // 5 s mark.
  Stay(4.9f);
  EXPECT_TRUE(coin->CanTook());
  Stay(0.2f);
  EXPECT_FALSE(coin->CanTook());
  EXPECT_EQ(gold->Count(), 50) << "taken, still flying";
  Stay(3.f);
  EXPECT_EQ(gold->Count(), 55);
  EXPECT_EQ(added, 1);
}

// A pickup right below the counter in x is sold in the frame it is taken and then hides for 0.1 s.
// When the character reaches it in the last frames before it would collect itself (5 s), the
// self-collection fires during that hide: the pickup is still paid only once.
TEST_F(PickupTest, ACoinSoldJustBeforeItCollectsItselfIsPaidOnce) {
  // From 4.9 on the values are one 0.02 s frame apart, so the timer meets the 0.1 s hide at
  // different points. With 4.8 the hide is over at about 4.9 s, before the timer is due.
  for (const float reachedAt : {4.8f, 4.9f, 4.92f, 4.94f, 4.96f, 4.98f, 5.f}) {
    SCOPED_TRACE(reachedAt);
    const std::int64_t before = gold->Count();
    added = 0;
    platform::Haptics::null()->calls.clear();
    loot::CollectableCurrency* coin = NewCoin(Vec3(0, 0.3f, 3), 4);
    const platform::Ref<platform::GameObject> go(coin->gameObject());
    Stay(reachedAt);
    loot::CurrencyCollector* collector = NewCollector(Vec3(0, 0.5f, 3));
    // Outlasts both the hide and what is left of the 5 s, at most 0.2 s here.
    Stay(1.f);
    EXPECT_FALSE(go) << "sold and gone";
    EXPECT_EQ(gold->Count(), before + 4);
    EXPECT_EQ(platform::Prefs::GetInt64("Currency.Gold"), before + 4);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(platform::Haptics::null()->calls.size(), 1u);
    // A collector left standing would take the next case's coin, which appears at the same spot,
    // long before the time under test.
    engine().Destroy(collector->gameObject());
    Frames(1, kStep);
  }
}

// The same with the flights drawn on the HUD: the coin taken by the character and then by its
// own timer flies one image only, and is paid once.
TEST_F(PickupTest, ACoinTakenTwiceFliesOneHudImageAndIsPaidOnce) {
  platform::GameObject* hud = AddHudCoin();
  for (const float reachedAt : {4.7f, 4.8f, 4.9f}) {
    SCOPED_TRACE(reachedAt);
    const std::int64_t before = gold->Count();
    added = 0;
    loot::CollectableCurrency* coin = NewCoin(Vec3(0, 0.3f, 3), 4);
    const platform::Ref<platform::GameObject> go(coin->gameObject());
    Stay(reachedAt);
    loot::CurrencyCollector* collector = NewCollector(Vec3(0, 0.5f, 3));
    int mostInFlight = 0;
    for (int i = 0; i < 50; ++i) {
      Frames(1, kStep);
      // Sampled after every frame, since the flight is over by the end of the loop. The maximum
      // must be exactly 1: 0 would mean no image flew, 2 that the second take started another.
      mostInFlight = std::max(mostInFlight, animator->HudFlightsUnderWay());
    }
    EXPECT_FALSE(go) << "sold and gone";
    EXPECT_EQ(mostInFlight, 1);
    EXPECT_EQ(gold->Count(), before + 4);
    EXPECT_EQ(added, 1);
    engine().Destroy(collector->gameObject());
    Frames(1, kStep);
  }
  // Three coins have flown by now; a new copy for each would make five children.
  EXPECT_EQ(hud->transform()->childCount(), 3) << "the animator, the image and one reused copy";
}

// Coins sold onto a count near the top of the 64-bit range: a 32-bit count would have wrapped.
TEST_F(PickupTest, ACoinSoldAtTheCountsLimitLeavesItAtTheLimit) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t start;
    std::int64_t cost;
    std::int64_t expected;
  } cases[] = {
      {2'147'483'640, 100, 2'147'483'740},
      {kMax - 2, 5, kMax},
      {kMax, kMax, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    gold->SetCount(c.start);
    NewCoin(Vec3(0, 0.3f, 3), c.cost);
    Frames(1, kStep);
    loot::CurrencyCollector* collector = NewCollector(Vec3(0, 0.5f, 3));
    // Half a second is enough because a coin at x = 0 is sold in the frame it is taken.
    Stay(0.5f);
    EXPECT_EQ(gold->Count(), c.expected);
    EXPECT_EQ(platform::Prefs::GetInt64("Currency.Gold"), c.expected);
    engine().Destroy(collector->gameObject());
    Frames(1, kStep);
  }
}

TEST_F(PickupTest, ATakenPickupIsIgnoredByCollectorsAndWithoutACounterItSellsAtOnce) {
  // Without the animator a take has no destination, so the completion runs inside Take.
  engine().Destroy(animator->gameObject());
  Frames(1, kStep);
  loot::CollectableCurrency* coin = NewCoin(Vec3(3, 0.3f, 0), 4);
  Frames(1, kStep);
  int completions = 0;
  // This completion counts but does not sell, so the count stays at 50 until Sale is called by
  // hand further down.
  coin->Take([&](loot::ITakeable*) { ++completions; });
  EXPECT_EQ(completions, 1) << "nowhere to fly: the take completes at once";
  NewCollector(Vec3(3, 0.5f, 0));
  Stay(0.5f);
  EXPECT_EQ(gold->Count(), 50) << "the collector leaves a taken pickup alone";
  coin->Sale();
  EXPECT_EQ(gold->Count(), 54);
}

}  // namespace
}  // namespace loot_test

namespace loot_test {
namespace {

TEST_F(PickupTest, ThePayoutSpawnsValuedCopiesAtItsSpawnPointAndEmittersCopyTemplates) {
  platform::GameObject* go = engine().CreateGameObject("Payer");
  // Kept inactive while the parts are wired together, so that they become active with their
  // settings in place.
  go->SetActive(false);
  platform::GameObject* point = engine().CreateGameObject("Point", go->transform());
  point->transform()->SetLocalPosition(Vec3(2, 1, 0));
  auto* container = go->AddComponent<spawning::InfiniteSpawnContainer>();
  container->Templates = {"Templates/Loot/Coin"};
  go->AddComponent<spawning::Spawner>();
  auto* control = go->AddComponent<spawning::SpawnControl>();
  auto provider = std::make_unique<spawning::SingleSpawnPointProvider>();
  provider->SetSpawnPoint(point->transform());
  control->ParameterProvider.reset(std::move(provider));
  auto* payout = go->AddComponent<loot::CurrencyPayout>();
  payout->SetReward("Templates/Loot/Coin");
  payout->SetSpawner(control);
  auto* saller = go->AddComponent<loot::LootSaller>();
  saller->SetPayout(payout);
  go->SetActive(true);

  // Three copies share a price of 10. Each gets 10 / 3 rounded up, so they bring in 3 * 4 = 12
  // rather than 10.
  saller->SaleByPrice(3, 10);
  ASSERT_EQ(container->Count(), 3);
  for (const auto& copy : container->Instances) {
    EXPECT_EQ(copy->GetComponent<loot::CollectableCurrency>()->Cost(), 4) << "10 / 3 rounded up";
    EXPECT_EQ(copy->transform()->position(), Vec3(2, 1, 0));
  }
  // The cost is set on the copies; a change to the template would show in the coins emitted below,
  // which count as 1 each.
  EXPECT_EQ(platform::Resources::LoadTemplate("Templates/Loot/Coin")->GetComponent<loot::CollectableCurrency>()->Cost(),
            1)
      << "the shared template keeps its value";
  // Nobody collects these coins: 6 s covers their 5 s timer and the flight from x = 2.
  Stay(6.f);
  EXPECT_EQ(gold->Count(), 50 + 12);

  auto* emitter = go->AddComponent<loot::SpreadEmitter>();
  // The same template listed twice yields two coins; the single emitter adds the third.
  emitter->spread().Templates = {"Templates/Loot/Coin", "Templates/Loot/Coin"};
  emitter->SetPoint(point->transform());
  emitter->Emit();
  auto* single = go->AddComponent<loot::TemplateEmitter>();
  single->SetTemplate("Templates/Loot/Coin");
  single->Emit();
  Stay(6.f);
  EXPECT_EQ(gold->Count(), 50 + 12 + 3) << "three more coins of value 1 collected themselves";
}

}  // namespace
}  // namespace loot_test
