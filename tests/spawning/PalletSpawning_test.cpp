#include <gtest/gtest.h>

#include <string>

#include "SpawnFixture.h"
#include "foundation/storage/ComponentStorage.h"
#include "loot/ItemSpawnInstructor.h"
#include "loot/ItemsConfig.h"
#include "loot/LootCollector.h"
#include "loot/LootSender.h"
#include "loot/LootStorage.h"
#include "loot/Pallet.h"
#include "spawning/SpawnControl.h"

namespace spawning_test {
namespace {

using platform::Ref;

// A pallet of four places whose producer is bound to a catalogue entry; the storage's
// item-removed list tells the instructor that an item was collected. Items leave it the way the
// game takes them: its sender hands the top one to the collector of a carried stack ("Hands").
class PalletTest : public SpawnTest {
 protected:
  void BuildPallet(const std::string& spawnerId) {
    Build(R"([
      { "name": "Hands", "components": [
          { "type": "LootStorage", "Parameters": { "Capacity": 4 } },
          { "type": "LootCollector", "_storage": { "ref": "Hands" } } ] },
      { "name": "Pallet", "components": [
          { "type": "LootStorage", "Parameters": { "Capacity": 4 }, "Callbacks": { "_onItemRemoved": [
              { "target": "Pallet", "component": "ItemSpawnInstructor", "method": "OnItemCollected" } ] } },
          { "type": "Pallet" },
          { "type": "LootSender", "_storage": { "ref": "Pallet" } },
          { "type": "InfiniteSpawnContainer" },
          { "type": "Spawner" },
          { "type": "SpawnControl", "_autoStart": true, "ParameterProvider": {
              "type": "ItemStorageSpawnPointProvider", "_storage": { "ref": "Pallet" },
              "_points": [ { "ref": "Pallet/P0" }, { "ref": "Pallet/P1" }, { "ref": "Pallet/P2" }, { "ref": "Pallet/P3" } ] } },
          { "type": "IntervalSpawn" },
          { "type": "ItemSpawnInstructor", "_spawnerId": ")" +
          spawnerId + R"(", "_pallet": { "ref": "Pallet" },
            "_spawnController": { "ref": "Pallet" }, "_spawn": { "ref": "Pallet" } } ],
        "children": [ { "name": "P0" }, { "name": "P1", "transform": { "position": [0, 0.5, 0] } },
                      { "name": "P2", "transform": { "position": [0, 1, 0] } },
                      { "name": "P3", "transform": { "position": [0, 1.5, 0] } } ] }
    ])");
    storage = Get<loot::Pallet>("Pallet")->Storage();
    instructor = Get<loot::ItemSpawnInstructor>("Pallet");
    carried = Get<loot::LootStorage>("Hands");
  }
  // One transfer from the pallet to the carried stack, as the pallet's trigger starts it.
  void TakeOne() { Get<loot::LootSender>("Pallet")->RequestSend(Get<loot::LootCollector>("Hands")); }
  int Copies() { return Get<spawning::SpawnControl>("Pallet")->Spawner()->Container()->Count(); }
  // Each point holds exactly the stored item of its place.
  void ExpectPileInOrder(const std::string& id) {
    ASSERT_EQ(storage->Quantity(), 4);
    for (int i = 0; i < 4; ++i) {
      const std::string point = "Pallet/P" + std::to_string(i);
      ASSERT_EQ(ChildCount(point), 1) << point;
      auto* item = foundation::ComponentStorage::GetElement<loot::Loot>(At(point)->GetChild(0)->gameObject());
      EXPECT_EQ(item, storage->Collection[i].Get()) << point;
      EXPECT_EQ(item->Model.Id, id) << "the catalogue model";
    }
  }

  loot::LootStorage* storage = nullptr;
  loot::LootStorage* carried = nullptr;
  loot::ItemSpawnInstructor* instructor = nullptr;
};

struct PalletCase {
  const char* spawnerId;
  const char* itemId;
};

class PalletTableTest : public PalletTest, public ::testing::WithParamInterface<PalletCase> {};

// Pallet_Orange spawns every 0.25 s and Pallet_Green every 0.5 s; both wait 0.5 s before an item
// is stored, so items still waiting must count as lying on the pallet. Collected items live on
// in the carried stack and no longer hold their points.
TEST_P(PalletTableTest, FillsToCapacityWithOneItemPerPointAndRefillsWhatIsCollected) {
  BuildPallet(GetParam().spawnerId);
  ASSERT_TRUE(instructor->IsInitialized());
  Frames(300);
  ExpectPileInOrder(GetParam().itemId);
  EXPECT_EQ(Copies(), 4) << "no copy beyond the capacity";
  EXPECT_EQ(instructor->PendingCount(), 0);

  Ref<loot::Loot> top = storage->Collection[3];
  TakeOne();
  ASSERT_EQ(carried->Quantity(), 1);
  EXPECT_EQ(carried->Collection[0].Get(), top.Get());
  EXPECT_EQ(top->transform()->parent(), nullptr) << "it left its pile point";
  Frames(180);
  ExpectPileInOrder(GetParam().itemId);
  EXPECT_EQ(Copies(), 5);

  // Three more taken at once (the stack is full then): the pile fills all four points again.
  for (int i = 0; i < 3; ++i) TakeOne();
  ASSERT_EQ(carried->Quantity(), 4);
  for (const Ref<loot::Loot>& item : carried->Collection) {
    ASSERT_TRUE(item);
    EXPECT_EQ(item->transform()->parent(), nullptr) << item->gameObject()->name;
  }
  Frames(300);
  ExpectPileInOrder(GetParam().itemId);
  EXPECT_EQ(Copies(), 8);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PalletTableTest,
                         ::testing::Values(PalletCase{"Pallet_Orange", "TestBox"},
                                           PalletCase{"  Pallet_Green ", " SpacedBox "}),
                         [](const auto& info) {
                           return info.index == 0 ? std::string("Orange") : std::string("Green");
                         });

TEST_F(PalletTest, ItemsAreStoredOnlyAfterTheirDelayInSpawnOrder) {
  BuildPallet("Pallet_Orange");
  Frames(40);  // 0.67 s: spawned at 0.25 s and 0.5 s, none stored yet
  EXPECT_EQ(Copies(), 2);
  EXPECT_EQ(storage->Quantity(), 0);
  EXPECT_EQ(instructor->PendingCount(), 2);
  EXPECT_EQ(ChildCount("Pallet/P0"), 1);
  EXPECT_EQ(ChildCount("Pallet/P1"), 1);
  Frames(40);
  ASSERT_GE(storage->Quantity(), 2);
  EXPECT_EQ(storage->Collection[0]->transform()->parent(), At("Pallet/P0"));
  EXPECT_EQ(storage->Collection[1]->transform()->parent(), At("Pallet/P1"));
}

TEST_F(PalletTest, UnknownSpawnerIdLeavesThePalletIdle) {
  ExpectErrors();
  BuildPallet("Pallet_Purple");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Pallet_Purple not found in ItemsConfig"));
  EXPECT_FALSE(instructor->IsInitialized());
  Frames(120);
  instructor->OnItemCollected(Ref<loot::Loot>());
  Frames(120);
  EXPECT_EQ(Copies(), 0);
}

TEST_F(PalletTest, NonPositiveCatalogueIntervalIsRefusedWithOneClearError) {
  ExpectErrors();
  loot::ItemsConfig::Get()->SpawnableItems[0].Interval = 0.f;
  BuildPallet("Pallet_Orange");
  EXPECT_TRUE(
      log.Contains(platform::LogLevel::Error, "Pallet_Orange: the spawn interval in ItemsConfig must be a positive"));
  EXPECT_EQ(log.Messages(platform::LogLevel::Error).size(), 1u);
  Frames(120);
  EXPECT_EQ(Copies(), 0);
}

}  // namespace
}  // namespace spawning_test
