/*
 * Exercises the receiving side of a delivery: a character carries items into a zone, the receiver
 * asks its stack for one item per period, and a presenter decides what becomes of the item that
 * arrives. Most tests start with Carry, which fills the towers away from the zone, then walk the
 * character in and let measured time pass. The waits are chosen to fall between two asks, so they
 * depend on the ask period. The seller test stands apart and calls the payment methods directly,
 * with no character or zone.
 */
#include <gtest/gtest.h>

#include "DeliveryFixture.h"
#include "loot/IConstructableBuilding.h"
#include "loot/LootConstructionPresenter.h"
#include "loot/LootLossPresenter.h"
#include "loot/LootSalePresenter.h"
#include "loot/LootSaller.h"
#include "loot/LootTrashPresenter.h"
#include "loot/TrashBin.h"
#include "platform/haptics/Haptics.h"
#include "platform/render/MeshRenderer.h"

namespace loot_test {
namespace {

using platform::Vec3;

class ReceivingTest : public DeliveryTest {
 protected:
  // Puts items straight into the towers (already landed), ids in stack order.
  std::vector<loot::Loot*> Carry(const Character& c, const std::vector<std::string>& ids) {
    std::vector<loot::Loot*> out;
    for (const std::string& id : ids) {
      // The item starts at the character's own position, which keeps its flight to the towers
      // short.
      loot::Loot* item = NewItem(c.go->transform()->position(), id);
      c.collector->Collect(item);
      out.push_back(item);
    }
    // Items still in flight are not handed over, so this wait is what makes all of them available
    // to the first ask of a receiver.
    Stay(0.5f);
    return out;
  }
  std::vector<std::string> Names(const std::vector<loot::Loot*>& items, std::initializer_list<int> which) {
    std::vector<std::string> out;
    for (int i : which) out.push_back(items[static_cast<std::size_t>(i)]->gameObject()->name);
    return out;
  }
};

TEST_F(ReceivingTest, AReceiverAsksEveryPeriodForItsKindElseTheBottomMostUpToItsCapacity) {
  // In the first case the wanted A lies at indexes 1, 3, 4, 5 and 6, and a capacity of 3 stops
  // after index 4. In the third case a single A fits, yet the two fruitless asks still use up the
  // visit.
  struct Case {
    const char* name;
    std::string wanted;
    int capacity;
    std::vector<std::string> carried;
    std::vector<int> received;  // indexes into carried, in order
  } cases[] = {
      {"wanted kind first", "A", 3, {"B", "A", "B", "A", "A", "A", "A"}, {1, 3, 4}},
      {"any kind: bottom first", "", 2, {"B", "A", "B"}, {0, 1}},
      {"asks count even when nothing fits", "A", 3, {"B", "A", "B"}, {1}},
      {"a kind nobody carries", "Z", 3, {"B", "A"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Character who = MakeCharacter(20, 2, Vec3(-4, 0.5f, 0));
    // The towers are filled before the receiver exists and four units away from its place, so no
    // ask can happen during the wait in Carry.
    std::vector<loot::Loot*> items = Carry(who, c.carried);
    Receiver r = MakeReceiver(Vec3(0, 0.5f, 0), c.capacity, c.wanted);
    int asks = 0;
    r.receiver->Callbacks.Requested = [&] { ++asks; };
    WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
    std::vector<int> timeline;  // stack size after each period
    // This short wait moves the samples to the middle between two asks. With asks at about 0.2 s
    // and 0.4 s, the samples fall at 0.3 s and 0.5 s, and a small timing drift does not change the
    // result.
    Stay(0.1f);
    EXPECT_EQ(r.storage->Quantity(), 0) << "the first ask comes one period after entering";
    for (int period = 0; period < 5; ++period) {
      Stay(0.2f);
      timeline.push_back(r.storage->Quantity());
    }
    std::vector<std::string> expected;
    for (int i : c.received) expected.push_back(items[static_cast<std::size_t>(i)]->gameObject()->name);
    EXPECT_EQ(Ids(*r.storage), expected);
    EXPECT_EQ(asks, c.capacity) << "at most capacity asks per visit";
    // Carried and received items must add up to the starting number, so none is lost or counted
    // twice on the way.
    EXPECT_EQ(who.stack->Quantity() + r.storage->Quantity(), static_cast<int>(c.carried.size()));
    const int n = static_cast<int>(c.received.size());
    // Three received items give the timeline 1, 2, 3, 3, 3, and a kind nobody carries gives five
    // zeros.
    for (int period = 0; period < 5; ++period)
      EXPECT_EQ(timeline[static_cast<std::size_t>(period)], std::min(period + 1, n));
    for (const auto& ref : r.storage->Collection) EXPECT_TRUE(ref->Model.IsCollected);
    EXPECT_FALSE(r.receiver->IsRequesting());
    // The next case uses the same positions, so the character, the receiver and leftover items
    // have to go first. The item list is emptied too, and one step passes before anything new is
    // built.
    engine().Destroy(who.go);
    engine().Destroy(r.go);
    for (auto& item : created)
      if (item) engine().Destroy(item->gameObject());
    created.clear();
    Step(1);
  }
}

TEST_F(ReceivingTest, LeavingStopsTheAsksAndReenteringStartsAFreshVisit) {
  Character who = MakeCharacter(20, 1, Vec3(-4, 0.5f, 0));
  Carry(who, {"B", "A", "B"});
  Receiver r = MakeReceiver(Vec3(0, 0.5f, 0), 3, "A");
  int asks = 0;
  r.receiver->Callbacks.Requested = [&] { ++asks; };
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  EXPECT_EQ(loot::PlayerInfo::Instance()->GetCurrentLootDropTrigger(), r.trigger);
  // Long enough for the ask at about 0.2 s but not for the one at 0.4 s, so leaving now cuts the
  // visit off after one ask.
  Stay(0.3f);
  WalkTo(who, Vec3(-4, 0.5f, 0), 100.f);
  EXPECT_EQ(loot::PlayerInfo::Instance()->GetCurrentLootDropTrigger(), nullptr);
  EXPECT_EQ(asks, 1);
  // A full second outside would have room for several asks; the counter staying at 1 shows that
  // leaving ended them.
  Stay(1.f);
  EXPECT_EQ(asks, 1);
  EXPECT_EQ(r.receiver->RequestCount(), 0);
  who.stack->Add(platform::Ref<loot::Loot>());  // a dead place must not trouble the next visit
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  Stay(1.f);
  // A visit's asks are counted by the capacity and not by the free places: one of three is taken,
  // and the new visit still asks three times.
  EXPECT_EQ(asks, 1 + 3) << "the full capacity again";
  EXPECT_EQ(r.storage->Quantity(), 1);
}

TEST_F(ReceivingTest, AFullReceiverRefusesNewVisits) {
  Character who = MakeCharacter(20, 1, Vec3(-4, 0.5f, 0));
  Carry(who, {"A", "A", "A"});
  Receiver r = MakeReceiver(Vec3(0, 0.5f, 0), 1);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  Stay(1.f);
  EXPECT_EQ(r.storage->Quantity(), 1);
  WalkTo(who, Vec3(-4, 0.5f, 0), 100.f);
  WalkTo(who, Vec3(0, 0.5f, 0), 100.f);
  EXPECT_FALSE(r.receiver->IsRequesting());
  Stay(1.f);
  // The one place was filled on the first visit. Coming back starts no asks, so two of the three
  // items stay in the hands.
  EXPECT_EQ(who.stack->Quantity(), 2);
}

// Counts the elements handed to it, which lets the test see that the construction presenter told
// its building about the delivery.
class CountingBuilding : public platform::Behaviour, public loot::IConstructableBuilding {
 public:
  int elements = 0;
  void ReceiveConstructionElement() override { ++elements; }
  std::string_view TypeName() const override { return "CountingBuilding"; }
};

// Four zones with a capacity of 1 take one item each from a single tower, in the order of the
// walk. Construction and trash destroy their item but keep it in the storage's count, while sale
// and loss leave it alive with physics switched on. Loss raises no received event, which is why
// the list holds three entries for four deliveries.
TEST_F(ReceivingTest, PresentersFinishTheDeliveryEachInItsOwnWay) {
  Character who = MakeCharacter(20, 1, Vec3(-4, 0.5f, 0));
  std::vector<loot::Loot*> items = Carry(who, {"A", "A", "A", "A"});
  Receiver site = MakeReceiver<loot::LootConstructionPresenter>(Vec3(0, 0.5f, 0), 1);
  auto* building = site.go->AddComponent<CountingBuilding>();
  site.go->GetComponent<loot::LootConstructionPresenter>()->SetBuilding(building);
  Receiver sale = MakeReceiver<loot::LootSalePresenter>(Vec3(0, 0.5f, 4), 1);
  Receiver trash = MakeReceiver<loot::LootTrashPresenter>(Vec3(4, 0.5f, 4), 1);
  Receiver loss = MakeReceiver(Vec3(4, 0.5f, 0), 1);
  loss.receiver->SetPresenter(loss.go->AddComponent<loot::LootLossPresenter>());
  std::vector<std::string> received;
  // The listener keeps a pointer to the receiver and reads the object's name when the event fires.
  // The names assigned below therefore show up in the journal although the listeners are added
  // first.
  for (Receiver* r : {&site, &sale, &trash, &loss})
    r->receiver->Callbacks._onReceived.AddListener([&received, r](platform::Ref<loot::Loot> item) {
      received.push_back(r->go->name + ":" + (item ? item->gameObject()->name : "dead"));
    });
  site.go->name = "Site";
  sale.go->name = "Sale";
  trash.go->name = "Trash";
  loss.go->name = "Loss";
  for (Vec3 at : {Vec3(0, 0.5f, 0), Vec3(0, 0.5f, 4), Vec3(4, 0.5f, 4), Vec3(4, 0.5f, 0)}) {
    WalkTo(who, at, 100.f);
    // The stay has to cover the first ask, the item's flight and whatever the presenter does on
    // arrival.
    Stay(1.5f);
  }
  EXPECT_EQ(received, (std::vector<std::string>{"Site:I0", "Sale:I1", "Trash:I2"}));
  EXPECT_EQ(building->elements, 1);
  EXPECT_FALSE(created[0]) << "the construction presenter destroyed its item (a pool copy goes back to the pool)";
  EXPECT_EQ(site.storage->Quantity(), 1) << "and the site still counts it";
  EXPECT_TRUE(items[1]->Physics->IsEnabled());
  ASSERT_NE(platform::Haptics::null(), nullptr);
  // The whole round of four deliveries gives a single pulse.
  EXPECT_EQ(platform::Haptics::null()->calls, (std::vector<platform::HapticKind>{platform::HapticKind::Pop}));
  EXPECT_FALSE(created[2]) << "the trash presenter destroyed its item";
  EXPECT_EQ(trash.storage->Quantity(), 1) << "and it stays counted unless the receiver forgets destroyed items";
  EXPECT_TRUE(items[3]->Physics->IsEnabled()) << "the loss presenter lets it fall and never completes";
  EXPECT_EQ(loss.storage->Quantity(), 1);
  EXPECT_EQ(who.stack->Quantity(), 0);
}

// The two ways of paying round differently. SaleAll divides the summed cost and rounds down: 31
// over three pickups gives 10, over two gives 15. SaleByPrice rounds up: 10 over three gives 4,
// and 5 over two gives 3. Using one rule for both would change these payouts.
TEST_F(ReceivingTest, TheSellerPaysFromTheGoodsValues) {
  platform::GameObject* go = engine().CreateGameObject("Seller");
  auto* storage = go->AddComponent<loot::LootStorage>();
  storage->Init(loot::CollectionStorageParameters{10});
  auto* saller = go->AddComponent<loot::LootSaller>();
  ASSERT_EQ(saller->SellerStorage(), storage);
  auto* payout = go->AddComponent<RecordingPayout>();
  payout->journal = &journal;
  saller->SetPayout(payout);
  for (int cost : {10, 10, 11}) {
    loot::Loot* item = NewItem(Vec3(0.f));
    item->Model.Cost = cost;
    storage->Add(platform::Ref<loot::Loot>(item));
  }
  saller->SaleAll();
  EXPECT_EQ(saller->RewardCost(), 10);
  EXPECT_EQ(storage->Quantity(), 3) << "the sold goods stay";
  saller->SetPaymentCount(2);
  saller->SaleAll();
  EXPECT_EQ(saller->RewardCost(), 15) << "two pickups share the 31 between them";
  // A pickup count of 0 must end before the division. The reward cost stays as it was and the
  // payout is not called.
  saller->SetPaymentCount(0);
  saller->SaleAll();
  EXPECT_EQ(saller->RewardCost(), 15) << "no pickups, nothing changes";
  saller->SaleByPrice(3, 10);
  EXPECT_EQ(saller->RewardCost(), 4);
  saller->SaleByPrice(0, 10);
  EXPECT_EQ(saller->RewardCost(), 4) << "no pickups for a count of 0";
  // Selling a single item works the other way round: the reward cost fixes the value and the
  // item's cost gives the number, so 11 / 4 makes two pickups.
  saller->Sale(created[2]);  // 11 / 4
  // With a reward cost of 0 there is nothing to divide by, and the second Sale leaves no entry in
  // the journal.
  saller->SetRewardCost(0);
  saller->Sale(created[2]);
  EXPECT_EQ(journal, (std::vector<std::string>{"pay 3 x 10", "pay 2 x 15", "pay 3 x 4", "pay 2 random"}));

  // Without a payout the seller still works out the amount and writes it to the debug log.
  saller->SetPayout(nullptr);
  saller->SaleByPrice(2, 5);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Debug, "Seller pays 2 pickups of value 3"));
}

// The bin's trigger stays blocked until the character has stood in the bin for the whole hold,
// clear of any collect area. The receiver has room for ten items, so its capacity does not limit
// the two carried here and the timing alone decides when they go.
TEST_F(ReceivingTest, TheTrashBinWaitsAFullHoldOutsideCollectAreas) {
  Character who = MakeCharacter(20, 1, Vec3(-4, 0.5f, 0));
  Carry(who, {"A", "A"});
  Receiver bin = MakeReceiver<loot::LootTrashPresenter>(Vec3(0, 0.5f, 0), 10);
  platform::GameObject* area = engine().CreateGameObject("BinArea");
  area->transform()->SetPosition(Vec3(0, 0.5f, 0));
  auto* volume = area->AddComponent<platform::BoxCollider>();
  volume->isTrigger = true;
  volume->size = Vec3(2.f);
  platform::GameObject* markerGo = engine().CreateGameObject("Marker", area->transform());
  auto* marker = markerGo->AddComponent<platform::MeshRenderer>();
  marker->color = platform::Color::Green;
  auto* trashBin = area->AddComponent<loot::TrashBin>();
  trashBin->lootDropTrigger = platform::Ref<loot::LootDropTrigger>(bin.trigger);
  trashBin->spriteRenderer = platform::Ref<platform::MeshRenderer>(marker);
  Pallet pallet = MakePallet(Vec3(1.2f, 0.5f, 0), 0);  // overlaps the bin's right edge
  Step(1);

  WalkTo(who, Vec3(0.6f, 0.5f, 0), 100.f);  // in the bin and the collect area
  // Two seconds are longer than the hold, so it is the overlapping collect area that keeps the
  // items in the hands.
  Stay(2.f);
  EXPECT_EQ(who.stack->Quantity(), 2) << "no items while standing in a collect area";
  EXPECT_EQ(marker->color, platform::Color::Green);
  // The hold is counted from here: the time already spent in the overlap does not shorten it, as
  // the next check after 0.9 s shows.
  WalkTo(who, Vec3(-0.3f, 0.5f, 0), 100.f);  // out of the collect area, still in the bin
  Stay(0.9f);
  // The marker changes colour while the hold is still running, before any item is taken.
  EXPECT_EQ(marker->color, trashBin->activeColor);
  EXPECT_EQ(who.stack->Quantity(), 2) << "the hold has not run out";
  // This reaches about 1.3 s, past the hold of one second and the first ask 0.2 s later. The
  // second ask follows at about 1.4 s.
  Stay(0.4f);
  EXPECT_EQ(who.stack->Quantity(), 1) << "first ask one period after the hold";
  Stay(0.2f);
  EXPECT_EQ(who.stack->Quantity(), 0);
  WalkTo(who, Vec3(-4, 0.5f, 0), 100.f);
  Step(1);
  EXPECT_EQ(marker->color, platform::Color::Green);
  // Leaving restores the marker's colour and blocks the trigger again, so another visit has to
  // wait as well.
  EXPECT_TRUE(bin.trigger->isBlocked);
  (void)pallet;
}

}  // namespace
}  // namespace loot_test
