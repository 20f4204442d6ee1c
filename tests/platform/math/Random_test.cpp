/*
 * Checks the random generator at three levels: exact outputs for known seeds, the bounds and
 * spread of its ranges, and the geometry of its vector and rotation draws. Rng is a generator
 * object with its own state, while Random offers the same draws through shared static state. Both
 * advance with use, so the order and number of draws matter, and tests that expect listed values
 * reseed first.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

namespace platform {
namespace {

TEST(Random, CoreGeneratorMatchesTheReferenceAlgorithm) {
  // xoshiro128** from the state {1, 2, 3, 4}: the first output is rotl(2 * 5, 7) * 9.
  Rng rng;
  rng.SetState(Rng::State{{1, 2, 3, 4}});
  // rotl(10, 7) is 1280, and 1280 * 9 = 11520.
  EXPECT_EQ(rng.NextUInt(), 11520u);

  // Seed 1 through splitmix64; these values must never change on any platform, or saved runs
  // and --seed replays stop reproducing.
  rng.InitState(1);
  EXPECT_EQ(rng.GetState(), (Rng::State{{2298633409u, 2433363436u, 1703865447u, 3203108257u}}));
  const std::uint32_t raw[] = {1695105466u, 1423115009u, 634581793u, 1068227753u};
  for (std::uint32_t expected : raw) EXPECT_EQ(rng.NextUInt(), expected);

  rng.InitState(1);
  // These follow from the raw outputs above scaled to the range: 1695105466 / 2^32 is about
  // 0.3947, which over 100 values gives 39.
  const int ints[] = {39, 33, 14, 24, 16, 97, 87, 63, 66, 62};
  for (int expected : ints) EXPECT_EQ(rng.Range(0, 100), expected);

  rng.InitState(1);
  // The same 0.3947 over ten values gives 3, and -5 + 3 = -2.
  const int shifted[] = {-2, -2, -4, -3, -4, 4, 3, 1, 1, 1};
  for (int expected : shifted) EXPECT_EQ(rng.Range(-5, 5), expected);

  rng.InitState(1);
  const float values[] = {0.3946724832057953f, 0.3313448131084442f, 0.1477500945329666f, 0.24871613085269928f};
  for (float expected : values) EXPECT_EQ(rng.Value(), expected);
}

TEST(Random, SeedsReproduceAndStateCanBeSavedAndRestored) {
  Random::InitState(42);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) {
    first.push_back(Random::Range(-3.f, 3.f));
    first.push_back(float(Random::Range(0, 1000)));
  }
  // A separate generator with the same seed must repeat the shared one, provided the float and
  // integer draws alternate in the same order.
  Rng own(42);
  for (int i = 0; i < 100; i += 2) {
    EXPECT_EQ(own.Range(-3.f, 3.f), first[i]);
    EXPECT_EQ(float(own.Range(0, 1000)), first[i + 1]);
  }

  const Rng::State saved = Random::GetState();
  const Vec3 a = Random::OnUnitSphere();
  Random::SetState(saved);
  EXPECT_EQ(Random::OnUnitSphere(), a);

  Rng other(43);
  Rng again(42);
  int same = 0;
  for (int i = 0; i < 20; ++i) same += other.NextUInt() == again.NextUInt();
  // One chance match is tolerated; more would suggest that neighbouring seeds give related
  // streams.
  EXPECT_LT(same, 2);

  Rng zero;
  zero.SetState(Rng::State{{0, 0, 0, 0}});  // would be stuck at zero
  // An all-zero state is replaced by the state that seed 0 produces.
  EXPECT_EQ(zero.GetState(), Rng(0).GetState());
}

TEST(Random, IntegerRangesExcludeMaxAndSwapReversedBounds) {
  Rng rng(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = rng.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 3u);

  seen.clear();
  for (int i = 0; i < 2000; ++i) {
    const int v = rng.Range(5, 2);  // same as [2, 5)
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 3u);

  EXPECT_EQ(rng.Range(7, 7), 7);
  EXPECT_EQ(rng.Range(-4, -3), -4);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(rng.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
  // The width of this range is 2^32 - 1, which does not fit in an int, so a signed subtraction
  // would overflow.
  for (int i = 0; i < 200; ++i) ASSERT_NE(rng.Range(INT_MIN, INT_MAX), INT_MAX);

  // Roughly even: every bucket of 100000 draws over ten values within 3% of its share.
  int counts[10] = {};
  for (int i = 0; i < 100000; ++i) ++counts[rng.Range(0, 10)];
  // The standard deviation of a bucket is about 95, so 300 is a little over three of them; the
  // fixed seed keeps the outcome repeatable.
  for (int c : counts) EXPECT_NEAR(c, 10000, 300);
}

TEST(Random, FloatRangesIncludeBothEndsAndStayInside) {
  Rng rng(11);
  EXPECT_EQ(rng.Range(1.5f, 1.5f), 1.5f);
  float low = 1.f, high = 0.f;
  for (int i = 0; i < 20000; ++i) {
    const float v = rng.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    low = std::min(low, v);
    high = std::max(high, v);
    const float r = rng.Range(0.3f, -0.1f);  // reversed: [-0.1, 0.3]
    ASSERT_GE(r, -0.1f);
    ASSERT_LE(r, 0.3f);
  }
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
  // A NaN bound gives 0, and an infinite maximum falls back to the finite minimum.
  EXPECT_EQ(rng.Range(std::nanf(""), 1.f), 0.f);
  EXPECT_EQ(rng.Range(2.f, INFINITY), 2.f);
}

TEST(Random, GeometricDrawsStayOnTheirShapes) {
  Rng rng(5);
  Vec3 sum(0.f);
  for (int i = 0; i < 5000; ++i) {
    const Vec2 c = rng.InsideUnitCircle();
    ASSERT_LE(glm::length(c), 1.f + 1e-6f);
    const Vec3 s = rng.InsideUnitSphere();
    ASSERT_LE(glm::length(s), 1.f + 1e-6f);
    const Vec3 on = rng.OnUnitSphere();
    ASSERT_NEAR(glm::length(on), 1.f, 1e-5f);
    sum += on;
    const Quat q = rng.RotationUniform();
    ASSERT_NEAR(glm::length(q), 1.f, 1e-5f);
  }
  // Centred: the mean of 5000 unit vectors is near the origin.
  EXPECT_LT(glm::length(sum / 5000.f), 0.05f);
}

}  // namespace
}  // namespace platform
