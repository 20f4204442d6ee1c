#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeliveryFixture.h"
#include "loot/LootSalePresenter.h"

namespace loot_test {
namespace {

using platform::Vec3;

// Deliveries keep their receiver, thrower and completion with the flying item, and the asking
// streams keep their dropper in a slot of the receiver: these cases check that every item reaches
// the receiver that asked for it, and that nothing kept reaches an item or a receiver that is gone.
class HandoverTest : public DeliveryTest {
 protected:
  void Carry(const Character& c, int count) {
    for (int i = 0; i < count; ++i) c.collector->Collect(NewItem(c.go->transform()->position()));
    Stay(0.5f);
  }
  void Listen(Receiver& r, std::vector<std::string>& heard) {
    r.receiver->Callbacks._onReceived.AddListener([&heard, &r](platform::Ref<loot::Loot> item) {
      heard.push_back(r.go->name + ":" + (item ? item->gameObject()->name : "dead"));
    });
  }
};

// Two sale points whose volumes overlap ask the same stack every frame: items leave for both in
// the same frames and several fly at once, yet each point hears exactly the items it stored.
TEST_F(HandoverTest, ManyDropsInOneFrameReachEachTheReceiverThatAskedForThem) {
  Character who = MakeCharacter(20, 2, Vec3(-6, 0.5f, 0));
  Carry(who, 8);
  Receiver left = MakeReceiver<loot::LootSalePresenter>(Vec3(-0.5f, 0.5f, 0), 4);
  Receiver right = MakeReceiver<loot::LootSalePresenter>(Vec3(0.5f, 0.5f, 0), 4);
  left.go->name = "Left";
  right.go->name = "Right";
  std::vector<std::string> heard;
  for (Receiver* r : {&left, &right}) {
    r->receiver->SetFrequency(0.02f);
    Listen(*r, heard);
  }
  int mostLeavingInAFrame = 0;
  everyFrame = [&, before = who.stack->Quantity()]() mutable {
    mostLeavingInAFrame = std::max(mostLeavingInAFrame, before - who.stack->Quantity());
    before = who.stack->Quantity();
  };
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  Stay(2.f);
  everyFrame = nullptr;
  EXPECT_GE(mostLeavingInAFrame, 2) << "both points took an item in one frame";
  EXPECT_EQ(left.storage->Quantity(), 4);
  EXPECT_EQ(right.storage->Quantity(), 4);
  std::vector<std::string> expected;
  for (Receiver* r : {&left, &right})
    for (const std::string& name : Ids(*r->storage)) expected.push_back(r->go->name + ":" + name);
  std::sort(expected.begin(), expected.end());
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(who.stack->Quantity(), 0);
}

// An item destroyed on its way to a sale point goes back to the object pool; taken again as a new
// item and collected by the character, it lands in the hands: the sale point never hears of it and
// the old delivery's completion does not run for the new item.
TEST_F(HandoverTest, AnItemTakenAgainFromThePoolCarriesNothingOfItsEarlierDelivery) {
  Character who = MakeCharacter(20, 1, Vec3(-6, 0.5f, 0));
  Carry(who, 1);
  Receiver sale = MakeReceiver<loot::LootSalePresenter>(Vec3(0, 0.5f, 0), 4);
  sale.go->name = "Sale";
  std::vector<std::string> heard;
  Listen(sale, heard);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  for (int guard = 0; guard < 200 && sale.storage->Quantity() == 0; ++guard) Step(1);
  ASSERT_EQ(sale.storage->Quantity(), 1) << "the item is on its way";
  ASSERT_TRUE(heard.empty());
  loot::Loot* flying = created[0].Get();
  ASSERT_NE(flying, nullptr);
  engine().Destroy(flying->gameObject());
  Step(1);
  WalkTo(who, Vec3(-6, 0.5f, 0), 100.f);
  loot::Loot* again = NewItem(who.go->transform()->position());
  EXPECT_EQ(again, flying) << "the pool handed the same copy out again";
  who.collector->Collect(again);
  Stay(1.5f);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(Ids(*who.stack), (std::vector<std::string>{again->gameObject()->name}));
  EXPECT_TRUE(again->Model.IsCollected);
}

}  // namespace
}  // namespace loot_test
