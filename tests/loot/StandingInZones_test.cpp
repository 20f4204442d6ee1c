#include <gtest/gtest.h>

#include "DeliveryFixture.h"

namespace loot_test {
namespace {

using platform::Vec3;

// A character that stays inside a zone is served when what the zone waits for changes, without
// stepping out and back in.
class StandingInZonesTest : public DeliveryTest {
 protected:
  void AddToPile(const Pallet& p, int count, const std::string& id = "TestBox") {
    for (int i = 0; i < count; ++i)
      p.pile->Add(platform::Ref<loot::Loot>(NewItem(p.go->transform()->position() + Vec3(0, 0.3f * i, 0), id)));
  }
};

TEST_F(StandingInZonesTest, APalletThatRefillsWhileTheCharacterStandsOnItIsCollected) {
  Character who = MakeCharacter(5, 1, Vec3(-4, 0.5f, 0));
  Pallet pallet = MakePallet(Vec3(0, 0.5f, 0), 0);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  Stay(2.f);
  EXPECT_EQ(who.stack->Quantity(), 0) << "nothing to take yet";
  AddToPile(pallet, 3);  // what the pallet's spawner does
  Stay(1.f);
  EXPECT_EQ(who.stack->Quantity(), 3);
  EXPECT_EQ(pallet.pile->Quantity(), 0);
}

// Full hands stop the pallet; a receiver whose volume overlaps the pallet's takes items away,
// and the pallet gives more while the character stands in both.
TEST_F(StandingInZonesTest, HandsThatGetRoomOnThePalletAreFilledAgain) {
  Character who = MakeCharacter(3, 1, Vec3(-4, 0.5f, 0));
  Pallet pallet = MakePallet(Vec3(0, 0.5f, 0), 8);
  Receiver taker = MakeReceiver(Vec3(0.5f, 0.5f, 0), 4);
  WalkTo(who, Vec3(0.3f, 0.5f, 0), 100.f);
  Stay(5.f);
  EXPECT_EQ(taker.storage->Quantity(), 4);
  EXPECT_EQ(who.stack->Quantity(), 3) << "the hands were filled again after the receiver took from them";
  EXPECT_EQ(pallet.pile->Quantity(), 1);
}

// Items that land in the hands while the character stands at a receiver are handed over, also
// after the receiver's asks of this visit ran out while they were still flying.
TEST_F(StandingInZonesTest, ItemsStillFlyingWhenAReceiverIsReachedAreDroppedOnceTheyLand) {
  Character who = MakeCharacter(5, 1, Vec3(-4, 0.5f, 0));
  who.hands->Speed = 0.25f;  // slow flights: they land two to three seconds after the take
  MakePallet(Vec3(-4, 0.5f, 3), 2);
  Receiver r = MakeReceiver(Vec3(0, 0.5f, 0), 2, "TestBox");
  int asks = 0;
  r.receiver->Callbacks.Requested = [&] { ++asks; };
  WalkTo(who, Vec3(-4, 0.5f, 3), 100.f);
  Stay(0.3f);
  ASSERT_EQ(who.stack->Quantity(), 2);
  ASSERT_EQ(who.handList[0]->Height(), 0) << "both still flying";
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  Stay(0.5f);
  EXPECT_EQ(asks, 2) << "asked twice while nothing had landed";
  EXPECT_EQ(r.storage->Quantity(), 0);
  Stay(6.f);
  EXPECT_EQ(r.storage->Quantity(), 2) << "both handed over once they had landed";
  EXPECT_EQ(who.stack->Quantity(), 0);
}

// A stall whose volume takes in a pallet: the character waits there with empty hands until the
// stall has asked its fifty times, then steps onto the pallet without leaving the stall's volume;
// what it picks up is sold.
TEST_F(StandingInZonesTest, ItemsPickedUpInsideAStallThatHasAskedItsFillAreSold) {
  Character who = MakeCharacter(5, 1, Vec3(-8, 0.5f, 0));
  Receiver stall = MakeReceiver(Vec3(0, 0.5f, 0), 50);
  stall.go->GetComponent<platform::BoxCollider>()->size = Vec3(10.f, 2.f, 10.f);
  Pallet pallet = MakePallet(Vec3(3, 0.5f, 0), 0);
  int asks = 0;
  stall.receiver->Callbacks.Requested = [&] { ++asks; };
  WalkTo(who, Vec3(-3, 0.5f, 0), 100.f);
  Stay(11.f);
  EXPECT_EQ(asks, 50);
  EXPECT_FALSE(stall.receiver->IsRequesting());
  WalkTo(who, Vec3(3, 0.5f, 0));
  EXPECT_EQ(stall.trigger->Occupant(), who.dropper) << "still inside the stall's volume";
  AddToPile(pallet, 2);  // what the pallet's spawner does
  Stay(3.f);
  EXPECT_EQ(stall.storage->Quantity(), 2);
  EXPECT_EQ(who.stack->Quantity(), 0);
}

// Leaving the receiver ends what standing there started: items landing afterwards stay carried.
TEST_F(StandingInZonesTest, ACharacterThatLeftIsNotServedAnyMore) {
  Character who = MakeCharacter(5, 1, Vec3(-4, 0.5f, 0));
  who.hands->Speed = 0.25f;
  Pallet pallet = MakePallet(Vec3(-4, 0.5f, 3), 2);
  Receiver r = MakeReceiver(Vec3(0, 0.5f, 0), 2);
  WalkTo(who, Vec3(-4, 0.5f, 3), 100.f);
  Stay(0.3f);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  Stay(0.5f);
  WalkTo(who, Vec3(-4, 0.5f, -4), 100.f);
  Stay(4.f);
  EXPECT_EQ(who.stack->Quantity(), 2);
  EXPECT_EQ(r.storage->Quantity(), 0);
  EXPECT_EQ(r.trigger->Occupant(), nullptr);
  EXPECT_EQ(pallet.trigger->Occupant(), nullptr);
}

}  // namespace
}  // namespace loot_test
