/*
 * Tests how carried items are spread over a character's towers, follow its movement and leave
 * again. Give starts a flight, and the item joins a tower's Stack when it lands. From the moment
 * it is taken it already counts in the character's storage, so quantity and tower height differ
 * while items fly. Tests that look at tower contents or positions therefore let time pass first.
 * The last two tests cover mounting hands by a preset and hiding an empty tray.
 */
#include <gtest/gtest.h>

#include "DeliveryFixture.h"
#include "loot/HandPreset.h"
#include "loot/IStrengthLevelSource.h"
#include "loot/Tray.h"

namespace loot_test {
namespace {

using platform::Vec3;

class StackTest : public DeliveryTest {
 protected:
  // Takes an item straight into the character's hands and lets it land.
  loot::Loot* Give(const Character& c, Vec3 from = Vec3(0, 0.5f, 2)) {
    // Returns while the item is still flying; a test that needs it in a tower has to call Stay
    // afterwards.
    loot::Loot* item = NewItem(from);
    c.collector->Collect(item);
    return item;
  }
};

TEST_F(StackTest, AnItemGoesToTheFirstOfTheLowestTowers) {
  Character who = MakeCharacter(20, 3, Vec3(0, 0.5f, 0));
  auto fill = [&](int hand, int n) {
    // Adding to the towers directly skips the flight, so the heights are 2, 1 and 1 at once.
    for (int i = 0; i < n; ++i) who.handList[static_cast<std::size_t>(hand)]->Add(NewItem(Vec3(0.f)));
  };
  fill(0, 2);
  fill(1, 1);
  fill(2, 1);
  EXPECT_EQ(who.hands->MinStack(), who.handList[1]);
  EXPECT_EQ(who.hands->MaxStack(), who.handList[0]);
  Give(who);
  Stay(1.f);
  // Towers 1 and 2 tie for the lowest and the earlier one gets the item. The heights become 2, 2
  // and 1, which makes a tie for the highest.
  EXPECT_EQ(who.handList[1]->Height(), 2);
  EXPECT_EQ(who.handList[2]->Height(), 1);
  EXPECT_EQ(who.hands->MaxStack(), who.handList[0]) << "ties of the highest go to the first as well";
}

// The tower is chosen twice: once for the flight's target and again on landing. Both items fly
// towards tower 0, but once `a` has landed there the heights are 1 and 0, so `b` ends up on tower
// 1.
TEST_F(StackTest, TwoQuickItemsAimAtTheSameTopAndEachLandsOnTheLowestAtArrival) {
  Character who = MakeCharacter(20, 2, Vec3(0, 0.5f, 0));
  loot::Loot* a = Give(who, Vec3(0, 0.5f, 3));
  loot::Loot* b = Give(who, Vec3(0, 0.5f, 3));
  EXPECT_EQ(a->Movement->Target.Get(), who.handList[0]->transform());
  EXPECT_EQ(b->Movement->Target.Get(), who.handList[0]->transform());
  Stay(1.f);
  EXPECT_TRUE(who.handList[0]->Holds(a));
  EXPECT_TRUE(who.handList[1]->Holds(b));
}

TEST_F(StackTest, ASettledTowerStandsOneOffsetPerLevelAndClosesGapsWhenAnItemLeaves) {
  Character who = MakeCharacter(20, 1, Vec3(0, 0.5f, 0));
  loot::Hand* hand = who.handList[0];
  hand->SetCurve(platform::AnimationCurve::Constant(0.f, 10.f, 1.f));
  hand->SetSmoothing(0.05f);
  loot::Loot* items[3] = {Give(who), Give(who), Give(who)};
  Stay(3.f);
  const Vec3 base = hand->transform()->position();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Levels count from one: the three items settle 1.5, 3.0 and 4.5 above the hand.
    EXPECT_NEAR(items[i]->transform()->position().y - base.y, 1.5f * static_cast<float>(i + 1), 1e-3f);
    EXPECT_NEAR(items[i]->transform()->position().x, base.x, 1e-3f);
  }
  ASSERT_EQ(hand->Stack.size(), 3u);
  // The top item is the point the tower offers as its target.
  EXPECT_EQ(hand->TargetPoint(), items[2]->transform());

  who.dropper->Drop(items[0], nullptr);  // the bottom one
  ASSERT_EQ(hand->Stack.size(), 2u);
  // Removing the bottom slot has to mend the links: the new bottom slot loses its Prev, and the
  // two that remain point at each other.
  EXPECT_EQ(hand->Stack[0]->Prev, nullptr);
  EXPECT_EQ(hand->Stack[0]->Next, hand->Stack[1].get());
  EXPECT_EQ(hand->Stack[1]->Prev, hand->Stack[0].get());
  Stay(3.f);
  // Both items moved down by one level, from 3.0 to 1.5 and from 4.5 to 3.0.
  EXPECT_NEAR(items[1]->transform()->position().y - base.y, 1.5f, 1e-3f);
  EXPECT_NEAR(items[2]->transform()->position().y - base.y, 3.0f, 1e-3f);
}

// Slots taken out of a tower are reused for the next items: a reused slot starts clean, linked to
// the top of the tower only, and its item settles at its own level.
TEST_F(StackTest, SlotsGivenAwayFromTheMiddleAreReusedCleanByTheNextItems) {
  Character who = MakeCharacter(20, 1, Vec3(0, 0.5f, 0));
  loot::Hand* hand = who.handList[0];
  hand->SetCurve(platform::AnimationCurve::Constant(0.f, 10.f, 1.f));
  hand->SetSmoothing(0.05f);
  loot::Loot* first[3] = {Give(who), Give(who), Give(who)};
  Stay(3.f);
  who.dropper->Drop(first[1], nullptr);
  loot::Loot* later[2] = {Give(who), Give(who)};
  Stay(3.f);
  // The gap left by the middle item closes before the new ones join, so they go on top and not
  // into the old position. The four levels settle at 1.5, 3.0, 4.5 and 6.0.
  const std::vector<loot::Loot*> expected = {first[0], first[2], later[0], later[1]};
  ASSERT_EQ(hand->Stack.size(), expected.size());
  const Vec3 base = hand->transform()->position();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const loot::StackContainer& slot = *hand->Stack[i];
    EXPECT_EQ(slot.Item.Get(), expected[i]);
    EXPECT_EQ(slot.Prev, i == 0 ? nullptr : hand->Stack[i - 1].get());
    EXPECT_EQ(slot.Next, i + 1 == expected.size() ? nullptr : hand->Stack[i + 1].get());
    EXPECT_NEAR(expected[i]->transform()->position().y - base.y, 1.5f * static_cast<float>(i + 1), 1e-3f);
  }
}

TEST_F(StackTest, HigherLevelsLagBehindWhileTheCharacterMoves) {
  Character who = MakeCharacter(20, 1, Vec3(0, 0.5f, 0));
  loot::Hand* hand = who.handList[0];
  hand->SetCurve(platform::AnimationCurve::Constant(0.f, 10.f, 1.f));
  hand->SetSmoothing(0.05f);
  loot::Loot* low = Give(who);
  loot::Loot* high = Give(who);
  Stay(3.f);
  WalkTo(who, Vec3(2, 0.5f, 0), 4.f);
  // The positions are read right on arrival, before the tower can settle. The lag adds up from
  // level to level: the hand is ahead of the low item, and the low item is ahead of the high one.
  const float handX = hand->transform()->position().x;
  EXPECT_LT(low->transform()->position().x, handX);
  EXPECT_LT(high->transform()->position().x, low->transform()->position().x);
  Stay(3.f);
  // Once the character has stood still long enough, the lag is gone.
  EXPECT_NEAR(high->transform()->position().x, handX, 1e-3f);
}

TEST_F(StackTest, AnItemStillFlyingIsNotHandedOverButAKnockLetsItFall) {
  Character who = MakeCharacter(20, 1, Vec3(0, 0.5f, 0));
  loot::Loot* landed = Give(who);
  Stay(1.f);
  // Starting six units away keeps the item in the air during the two steps that follow.
  loot::Loot* flying = Give(who, Vec3(0, 0.5f, 6));
  Step(2);
  ASSERT_TRUE(who.hands->IsInFlight(flying));

  // A receiver asking for any item gets the landed one; then nothing is offerable.
  int handed = 0;
  who.dropper->Drop("", [&](loot::IDroppable*) { ++handed; });
  // The second ask finds just the flying item and does not run its callback, so the counter stays
  // at 1.
  who.dropper->Drop("", [&](loot::IDroppable*) { ++handed; });
  EXPECT_EQ(handed, 1);
  EXPECT_FALSE(landed->Model.IsCollected);
  // The flying item is still listed in the character's storage, although no tower holds it yet.
  EXPECT_EQ(Ids(*who.stack), (std::vector<std::string>{flying->gameObject()->name}));

  std::vector<loot::Loot*> drops;
  int completions = 0;
  // Asking for three with one item left still succeeds and returns that one, flying or not. The
  // callback runs once with null, since no receiver takes the item.
  EXPECT_TRUE(who.dropper->TryDropFromTop(3, drops, [&](loot::IDroppable* d) {
    ++completions;
    EXPECT_EQ(d, nullptr);
  }));
  EXPECT_EQ(drops, (std::vector<loot::Loot*>{flying}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(who.stack->Quantity(), 0);
  EXPECT_FALSE(flying->Model.IsCollected);
  EXPECT_TRUE(flying->Physics->IsEnabled()) << "it falls";
  // A second is enough for the flight to have ended, so an item that was still on its way would be
  // in the tower by now.
  Stay(1.f);
  EXPECT_FALSE(who.handList[0]->Holds(flying)) << "its flight was cancelled";
  // With nothing left to drop the call returns false and does not run the callback.
  EXPECT_FALSE(who.dropper->TryDropFromTop(1, drops, [&](loot::IDroppable*) { ++completions; }));
  EXPECT_EQ(completions, 1);
}

TEST_F(StackTest, AnItemDestroyedWhileCarriedFreesItsPlace) {
  // With room for two, the flying item and the landed one fill the hands together.
  Character who = MakeCharacter(2, 1, Vec3(0, 0.5f, 0));
  loot::Loot* inFlight = Give(who, Vec3(0, 0.5f, 6));
  loot::Loot* kept = Give(who);
  Stay(0.1f);
  // The item is destroyed in mid-flight, before any tower holds it. Its place in the storage must
  // be freed all the same, or the character would stay full with one item.
  engine().Destroy(inFlight->gameObject());
  Stay(1.f);
  EXPECT_EQ(who.stack->Quantity(), 1);
  EXPECT_TRUE(who.handList[0]->Holds(kept));
  EXPECT_TRUE(who.collector->CanCollect());
}

TEST_F(StackTest, APresetMountsItsHandsAndAnnounces) {
  Character who = MakeCharacter(20, 2, Vec3(0, 0.5f, 0));
  platform::GameObject* mount = engine().CreateGameObject("Mount");
  mount->transform()->SetPosition(Vec3(5, 1, 5));
  mount->transform()->SetEulerAngles(Vec3(0, 90, 0));
  who.handList[1]->transform()->SetEulerAngles(Vec3(0, 45, 0));
  loot::HandPreset preset;
  preset.Containers.push_back(
      {platform::Ref<loot::Hand>(who.handList[1]), platform::Ref<platform::Transform>(mount->transform())});
  int applied = 0;
  preset.OnApplied.AddListener([&] { ++applied; });
  preset.Apply();
  EXPECT_EQ(who.handList[1]->transform()->parent(), mount->transform());
  EXPECT_NEAR(platform::Distance(who.handList[1]->transform()->position(), Vec3(5, 1, 5)), 0.f, 1e-5f);
  // The hand ends with no rotation at all, neither its own 45 degrees nor the mount's 90. The
  // absolute value is needed because a quaternion and its negative describe the same rotation.
  EXPECT_NEAR(std::abs(glm::dot(who.handList[1]->transform()->rotation(), platform::Quat(1, 0, 0, 0))), 1.f, 1e-5f);
  EXPECT_EQ(applied, 1);
}

// Reports whatever level the test sets.
class FixedStrength : public platform::Behaviour, public loot::IStrengthLevelSource {
 public:
  int level = 0;
  int GetLocalLevel() const override { return level; }
  std::string_view TypeName() const override { return "FixedStrength"; }
};

// The model is hidden when two things hold together: the stack is empty and the level is at least
// 2. An empty tray shows at level 1 and hides at level 2, and a carried item brings it back at
// level 2 and level 5.
TEST_F(StackTest, TheTrayHidesWhenEmptyFromStrengthLevelTwo) {
  Character who = MakeCharacter(20, 1, Vec3(0, 0.5f, 0));
  platform::GameObject* model = engine().CreateGameObject("TrayModel");
  auto* strength = who.go->AddComponent<FixedStrength>();
  auto* tray = engine().CreateGameObject("Tray")->AddComponent<loot::Tray>();
  tray->SetModel(model);
  tray->SetStorage(who.stack);
  Step(1);
  EXPECT_TRUE(model->activeSelf()) << "without a strength source the level counts as 0";
  tray->SetStrengthSource(strength);
  // One item serves both carrying cases, so clearing the stack between them must not destroy it.
  loot::Loot* item = NewItem(Vec3(0.f));
  struct Case {
    int level;
    bool carrying;
    bool shown;
  } cases[] = {{0, false, true},  {1, false, true}, {2, false, false},
               {3, false, false}, {2, true, true},  {5, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << (c.carrying ? " carrying" : " empty"));
    strength->level = c.level;
    who.stack->Clear();
    if (c.carrying) who.stack->Add(platform::Ref<loot::Loot>(item));
    // The tray gets one step to react to the new level and stack.
    Step(1);
    EXPECT_EQ(model->activeSelf(), c.shown);
  }
  // The last case left the model visible, so this check sees a real change. It happens at once,
  // without another step.
  tray->SetEnabled(false);
  EXPECT_FALSE(model->activeSelf()) << "a disabled tray hides its model";
}

}  // namespace
}  // namespace loot_test
