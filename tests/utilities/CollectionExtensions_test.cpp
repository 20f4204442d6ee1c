/*
 * Checks helpers that step cyclically through a list, pick a random element, shuffle, and find the
 * transform nearest to a point. Stepping is driven by a table of cases, while the tests that need
 * random results seed the generator first so that they repeat. Empty input has two outcomes:
 * stepping and random picks return an absent optional, but the nearest-point search throws
 * std::invalid_argument.
 */
#include "utilities/CollectionExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>
#include <stdexcept>
#include <vector>

#include "UtilitiesFixture.h"
#include "platform/math/Random.h"

using utilities::CollectionExtensions;

namespace {

// One row of the table: the list, the value to step from, and the expected neighbour on each side.
// An std::nullopt means that no neighbour is expected.
struct StepCase {
  std::vector<int> list;
  int current;
  std::optional<int> next;
  std::optional<int> previous;
};

class NextPreviousTest : public testing::TestWithParam<StepCase> {};

TEST_P(NextPreviousTest, Steps) {
  const StepCase& c = GetParam();
  EXPECT_EQ(CollectionExtensions::Next(c.list, c.current), c.next);
  EXPECT_EQ(CollectionExtensions::Previous(c.list, c.current), c.previous);
}

// A value that is not in the list steps as if from outside it: from 9 in {1, 2, 3}, next is the
// first element, 1, and previous is the last, 3.
INSTANTIATE_TEST_SUITE_P(Cases, NextPreviousTest,
                         testing::Values(StepCase{{1, 2, 3}, 2, 3, 1},                   // middle
                                         StepCase{{1, 2, 3}, 3, 1, 2},                   // last wraps to first
                                         StepCase{{1, 2, 3}, 1, 2, 3},                   // first wraps to last
                                         StepCase{{1, 2, 3}, 9, 1, 3},                   // not in the list
                                         StepCase{{5}, 5, 5, 5},                         // one element
                                         StepCase{{}, 1, std::nullopt, std::nullopt}));  // empty: absent

TEST(RandomElementTest, EmptyIsAbsent) {
  EXPECT_EQ(CollectionExtensions::RandomElement(std::vector<int>{}), std::nullopt);
  EXPECT_EQ(CollectionExtensions::RandomElement(std::list<int>{}), std::nullopt);
}

TEST(RandomElementTest, ReachesEveryElementOfListsAndSequences) {
  platform::Random::InitState(3);
  const std::vector<int> vec{10, 20, 30, 40};
  const std::list<int> seq{1, 2, 3};
  std::set<int> seenVec, seenSeq;
  // With 200 draws from at most four elements, an even pick would practically never miss one. The
  // fixed seed keeps the outcome the same on each run.
  for (int i = 0; i < 200; ++i) {
    // The optional may be dereferenced without a check because both sources are non-empty.
    seenVec.insert(*CollectionExtensions::RandomElement(vec));
    seenSeq.insert(*CollectionExtensions::RandomElement(seq));
  }
  EXPECT_EQ(seenVec, (std::set<int>{10, 20, 30, 40}));
  EXPECT_EQ(seenSeq, (std::set<int>{1, 2, 3}));
}

TEST(ShuffleTest, OneElementUnchangedAndManyArePermuted) {
  platform::Random::InitState(5);
  std::vector<int> one{42};
  CollectionExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{42});

  std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  CollectionExtensions::Shuffle(many);
  // Sorting a copy shows that no element was lost or doubled, while the shuffled order stays in
  // many for the comparison with the second run.
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_NE(many, sorted);  // seed 5 moves something

  // The same seed gives the same order.
  platform::Random::InitState(5);
  std::vector<int> again{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  CollectionExtensions::Shuffle(again);
  EXPECT_EQ(again, many);
}

class FindClosestPointTest : public utilities_test::UtilitiesTest {};

TEST_F(FindClosestPointTest, NearestWithEarlierWinningTies) {
  auto at = [this](const char* name, platform::Vec3 p) {
    platform::GameObject* go = engine().CreateGameObject(name);
    go->transform()->SetPosition(p);
    return go->transform();
  };
  platform::Transform* a = at("a", {3, 0, 0});
  platform::Transform* b = at("b", {-1, 0, 0});
  platform::Transform* c = at("c", {1, 0, 0});
  const std::vector<platform::Transform*> all{a, b, c};
  // The distances from x = 2.5 are 0.5 to a, 3.5 to b and 1.5 to c.
  EXPECT_EQ(CollectionExtensions::FindClosestPoint(all, {2.5f, 0, 0}), a);
  EXPECT_EQ(CollectionExtensions::FindClosestPoint(all, {0, 0, 0}), b);  // b and c tie: b is first
  // The same tie with the order reversed: now c comes first and wins. This also covers a list of
  // Ref instead of raw pointers.
  const std::vector<platform::Ref<platform::Transform>> refs{c, b};
  EXPECT_EQ(CollectionExtensions::FindClosestPoint(refs, {0, 0, 0}), c);
}

TEST_F(FindClosestPointTest, EmptyIsAnArgumentError) {
  const std::vector<platform::Transform*> none;
  try {
    CollectionExtensions::FindClosestPoint(none, {0, 0, 0});
    // Reached only if the call above did not throw.
    FAIL() << "expected std::invalid_argument";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "array argument empty");
  }
}

}  // namespace
