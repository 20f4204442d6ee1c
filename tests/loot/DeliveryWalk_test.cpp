#include <gtest/gtest.h>

#include <map>
#include <set>

#include "DeliveryFixture.h"
#include "loot/LootSalePresenter.h"
#include "loot/LootSaller.h"
#include "loot/LootTrashPresenter.h"
#include "loot/TrashBin.h"

namespace loot_test {
namespace {

using platform::Vec3;

// A long scripted round between two pallets, a picky receiver, a sale point and a trash bin.
// After every frame each item that exists is in exactly one storage, and every item created is
// either there or destroyed by the presenter or seller that consumed it.
TEST_F(DeliveryTest, EveryItemIsInExactlyOnePlaceThroughoutALongWalk) {
  Character who = MakeCharacter(5, 2, Vec3(-6, 0.5f, 0));
  Pallet boxes = MakePallet(Vec3(0, 0.5f, 0), 8);
  Pallet crates = MakePallet(Vec3(0, 0.5f, 6), 0);
  for (int i = 0; i < 6; ++i) crates.pile->Add(platform::Ref<loot::Loot>(NewItem(Vec3(0, 0.5f, 6), "Crate")));
  Receiver picky = MakeReceiver(Vec3(6, 0.5f, 0), 3, "Crate");
  Receiver sale = MakeReceiver<loot::LootSalePresenter>(Vec3(6, 0.5f, 6), 4);
  auto* saller = sale.go->AddComponent<loot::LootSaller>();
  saller->SetConsumeSold(true);
  sale.receiver->Callbacks._onReceived.AddListener([saller](platform::Ref<loot::Loot> item) { saller->Sale(item); });
  Receiver bin = MakeReceiver<loot::LootTrashPresenter>(Vec3(-6, 0.5f, 6), 3);
  auto* trashBin = bin.go->AddComponent<loot::TrashBin>();
  trashBin->lootDropTrigger = platform::Ref<loot::LootDropTrigger>(bin.trigger);

  int destroyedByConsumers = 0;
  std::vector<loot::LootStorage*> places = {who.stack,     boxes.pile,   crates.pile,
                                            picky.storage, sale.storage, bin.storage};
  everyFrame = [&] {
    std::map<const loot::Loot*, int> seen;
    int live = 0;
    for (loot::LootStorage* s : places)
      for (const auto& ref : s->Collection)
        if (ref) ++seen[ref.Get()];
    for (const auto& ref : created) {
      if (!ref) continue;
      ++live;
      ASSERT_EQ(seen[ref.Get()], 1) << ref->gameObject()->name << " is in " << seen[ref.Get()] << " places";
    }
    destroyedByConsumers = static_cast<int>(created.size()) - live;
  };

  // Boxes, sell some, crates, deliver crates, trash the rest, more boxes, sell, trash.
  const Vec3 route[] = {Vec3(0, 0.5f, 0), Vec3(6, 0.5f, 6), Vec3(0, 0.5f, 6),  Vec3(6, 0.5f, 0), Vec3(-6, 0.5f, 6),
                        Vec3(0, 0.5f, 0), Vec3(6, 0.5f, 6), Vec3(-6, 0.5f, 6), Vec3(0, 0.5f, 0), Vec3(-6, 0.5f, 6)};
  int stop = 0;
  for (const Vec3& at : route) {
    SCOPED_TRACE(stop++);
    WalkTo(who, at);
    Stay(2.f);
    if (stop == 5) {
      // A pallet refills while the character is away.
      for (int i = 0; i < 4; ++i) boxes.pile->Add(platform::Ref<loot::Loot>(NewItem(Vec3(0, 0.5f, 0))));
    }
    if (testing::Test::HasFatalFailure()) return;
  }
  WalkTo(who, Vec3(-6, 0.5f, -6));
  Stay(2.f);

  EXPECT_EQ(picky.storage->Quantity(), 3);
  for (const auto& ref : picky.storage->Collection) EXPECT_EQ(ref->Model.Id, "Crate");
  EXPECT_GT(destroyedByConsumers, 0);
  EXPECT_GT(bin.storage->Quantity(), 0) << "the bin took some (their places stay counted)";
  int inStorages = 0;
  for (loot::LootStorage* s : places)
    for (const auto& ref : s->Collection)
      if (ref) ++inStorages;
  EXPECT_EQ(inStorages + destroyedByConsumers, static_cast<int>(created.size()));
  EXPECT_EQ(who.handList[0]->Height() + who.handList[1]->Height(), who.stack->Quantity())
      << "everything carried has landed in a tower";
}

// Items the bin destroyed come back from the pool as the next new items: each round the same
// three objects are stacked on the pallet, carried and thrown away, fresh every time, and each is
// in exactly one storage on every frame.
TEST_F(DeliveryTest, ItemsReusedFromThePoolKeepExactlyOneStorageRoundAfterRound) {
  Character who = MakeCharacter(3, 1, Vec3(-6, 0.5f, 0));
  Pallet pallet = MakePallet(Vec3(0, 0.5f, 0), 0);
  Receiver bin = MakeReceiver<loot::LootTrashPresenter>(Vec3(6, 0.5f, 0), 9);
  const std::vector<loot::LootStorage*> places = {who.stack, pallet.pile, bin.storage};
  everyFrame = [&] {
    std::map<const loot::Loot*, int> seen;
    for (loot::LootStorage* s : places)
      for (const auto& ref : s->Collection)
        if (ref) ++seen[ref.Get()];
    for (const auto& ref : created) {
      if (ref) {
        ASSERT_EQ(seen[ref.Get()], 1) << ref->gameObject()->name << " is in " << seen[ref.Get()] << " places";
      }
    }
  };

  std::vector<std::set<platform::GameObject*>> rounds;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    std::set<platform::GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
      loot::Loot* item = NewItem(Vec3(0, 0.5f + 0.3f * static_cast<float>(i), 0));
      objects.insert(item->gameObject());
      EXPECT_TRUE(item->CanTook());
      EXPECT_TRUE(item->transform()->GetChild(0)->gameObject()->activeSelf()) << "its body shows again";
      EXPECT_TRUE(item->Movement->IsFinished()) << "no flight left over";
      pallet.pile->Add(platform::Ref<loot::Loot>(item));
    }
    rounds.push_back(objects);
    WalkTo(who, Vec3(0, 0.5f, 0));
    Stay(2.f);
    ASSERT_EQ(who.stack->Quantity(), 3);
    ASSERT_EQ(pallet.pile->Quantity(), 0);
    WalkTo(who, Vec3(6, 0.5f, 0));
    Stay(2.f);
    ASSERT_EQ(who.stack->Quantity(), 0);
    WalkTo(who, Vec3(-6, 0.5f, 0));
    Stay(1.f);
    for (std::size_t i = created.size() - 3; i < created.size(); ++i) EXPECT_FALSE(created[i]) << "thrown away";
    if (testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(rounds[1], rounds[0]) << "the second round's items are the first round's, reused";
  EXPECT_EQ(rounds[2], rounds[0]);
  EXPECT_EQ(who.handList[0]->Height(), 0);
}

}  // namespace
}  // namespace loot_test
