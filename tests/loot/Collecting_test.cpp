/*
 * Runs the pickup path on real frames: the character enters a pallet's area, the sender offers the
 * top item of the pile at intervals, and the collector takes it if its id and the stack's room
 * allow. The stack counts an item as soon as it is taken, while the hands receive it only after
 * its flight, so tests wait with Stay before they look at the hands. Speed 100 in WalkTo serves to
 * arrive within a few frames.
 */
#include <gtest/gtest.h>

#include "DeliveryFixture.h"

namespace loot_test {
namespace {

using platform::Vec3;

class CollectingTest : public DeliveryTest {};

TEST_F(CollectingTest, StandingInThePalletAreaTakesOneItemPerIntervalWhileTheStackHasRoom) {
  struct Case {
    const char* name;
    int capacity;
    float stay;
    int carried;
    int leftOnPile;
  } cases[] = {
      {"a full second takes the whole pile", 20, 1.2f, 10, 0},
      {"the stack's room caps it", 4, 1.2f, 4, 6},
      {"half a second takes about half", 20, 0.5f, 4, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character who = MakeCharacter(c.capacity, 2, Vec3(-3, 0.5f, 0));
    Pallet pallet = MakePallet(Vec3(0, 0.5f, 0), 10);
    // At 100 × 0.02 = 2 m a step the 3 m take two frames. The first ends at x = -1, on the edge of
    // the area, so taking may begin before Stay does.
    WalkTo(who, Vec3(0, 0.5f, 0), 100.f);  // one step in
    Stay(c.stay);
    // After half a second the exact count depends on which frame each interval ends in, so that
    // case may be off by one; the others have settled and must match.
    EXPECT_NEAR(who.stack->Quantity(), c.carried, c.stay < 1.f ? 1 : 0);
    EXPECT_EQ(who.stack->Quantity() + pallet.pile->Quantity(), 10) << "nothing lost or doubled";
    EXPECT_EQ(loot::PlayerInfo::Instance()->GetCurrentLootCollectTrigger(), pallet.trigger);
    Stay(1.f);
    // Only the case with capacity 4 gets here: a further second passes and the stack must not go
    // over its limit.
    if (c.capacity < 10) {
      EXPECT_EQ(who.stack->Quantity(), c.capacity) << "a full stack stops the sender";
    }
    engine().Destroy(who.go);
    engine().Destroy(pallet.go);
    // Items are destroyed on their own, since they may have moved from the pallet to the
    // character. References to items already gone read as null and are skipped.
    for (auto& item : created)
      if (item) engine().Destroy(item->gameObject());
    created.clear();
    // Lets the destruction take effect before the next case builds a new player and pallet.
    Step(1);
  }
}

TEST_F(CollectingTest, LeavingStopsTheSenderAndItemsInFlightStillLand) {
  Character who = MakeCharacter(20, 1, Vec3(-3, 0.5f, 0));
  Pallet pallet = MakePallet(Vec3(0, 0.5f, 0), 10);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  Stay(0.35f);
  WalkTo(who, Vec3(-4, 0.5f, 0), 100.f);
  // Read right after leaving, when items may still be in the air. Since they are counted already,
  // the number must not change later.
  const int taken = who.stack->Quantity();
  EXPECT_GE(taken, 2);
  EXPECT_EQ(loot::PlayerInfo::Instance()->GetCurrentLootCollectTrigger(), nullptr);
  Stay(2.f);
  EXPECT_EQ(who.stack->Quantity(), taken);
  EXPECT_EQ(pallet.pile->Quantity(), 10 - taken);
  EXPECT_EQ(who.handList[0]->Height(), taken) << "every taken item reached the tower";
}

TEST_F(CollectingTest, AnIdFilteredCollectorLeavesOtherItemsOnThePile) {
  Character who = MakeCharacter(20, 1, Vec3(-3, 0.5f, 0));
  // The filter and the item ids have different spaces around them, to show that both are trimmed
  // before comparing.
  who.collector->SetId(" Wanted ");
  Pallet pallet = MakePallet(Vec3(0, 0.5f, 0), 0);
  pallet.pile->Add(platform::Ref<loot::Loot>(NewItem(Vec3(0, 0.5f, 0), "Wanted  ")));
  pallet.pile->Add(platform::Ref<loot::Loot>(NewItem(Vec3(0, 0.5f, 0), "Wanted")));
  pallet.pile->Add(platform::Ref<loot::Loot>(NewItem(Vec3(0, 0.5f, 0), "Other")));
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  Stay(1.f);
  // The top item is refused and stays; it blocks the pile rather than vanishing.
  EXPECT_EQ(Ids(*pallet.pile), (std::vector<std::string>{"I0", "I1", "I2"}));
  EXPECT_EQ(who.stack->Quantity(), 0);
  EXPECT_FALSE(created[2]->Model.IsCollected);

  // With the blocking item off the pile, the two that match can be reached from the top.
  pallet.pile->Remove(created[2]);
  who.collector->Collect(created[2].Get());
  EXPECT_EQ(who.stack->Quantity(), 0) << "refused when offered directly too";
  // Walks out and in again, so that the area is entered anew.
  WalkTo(who, Vec3(-4, 0.5f, 0), 100.f);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  Stay(1.f);
  EXPECT_EQ(who.stack->Quantity(), 2) << "ids that differ only by surrounding spaces pass";
}

TEST_F(CollectingTest, TheStackCountsAnItemFromTheMomentItIsTaken) {
  Character who = MakeCharacter(1, 1, Vec3(-3, 0.5f, 0));
  Pallet pallet = MakePallet(Vec3(0, 0.5f, 0), 3);
  int collected = 0;
  who.collector->Events()._collected.AddListener([&](loot::ItemModel) { ++collected; });
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  // Six frames: long enough for the first item to be taken, too short for it to land.
  Stay(0.12f);
  EXPECT_EQ(who.stack->Quantity(), 1);
  EXPECT_EQ(collected, 0) << "still flying";
  Stay(1.f);
  EXPECT_EQ(who.stack->Quantity(), 1);
  EXPECT_EQ(pallet.pile->Quantity(), 2);
  EXPECT_EQ(collected, 1);
}

TEST_F(CollectingTest, OverlappingAreasKeepTheLastEnteredAsCurrent) {
  Character who = MakeCharacter(20, 1, Vec3(-3, 0.5f, 0));
  Pallet first = MakePallet(Vec3(0, 0.5f, 0), 0);
  Pallet second = MakePallet(Vec3(1.5f, 0.5f, 0), 0);
  // The areas span x from -1 to 1 and from 0.5 to 2.5, and the character reaches 0.25 to each
  // side. At 0.2 it touches the first only, at 0.9 both, at 2.0 the second only. Leaving the first
  // must not clear the current trigger, which by then is the second.
  WalkTo(who, Vec3(0.2f, 0.5f, 0), 100.f);
  EXPECT_EQ(loot::PlayerInfo::Instance()->GetCurrentLootCollectTrigger(), first.trigger);
  WalkTo(who, Vec3(0.9f, 0.5f, 0), 100.f);
  EXPECT_EQ(loot::PlayerInfo::Instance()->GetCurrentLootCollectTrigger(), second.trigger);
  WalkTo(who, Vec3(2.f, 0.5f, 0), 100.f);  // out of the first only
  EXPECT_EQ(loot::PlayerInfo::Instance()->GetCurrentLootCollectTrigger(), second.trigger);
}

}  // namespace
}  // namespace loot_test
