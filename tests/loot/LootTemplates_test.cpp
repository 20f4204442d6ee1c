/*
 * Sends one character past a pallet, a receiver, a sale point and a trash bin built from shipped
 * templates, and checks the item counts at the stops. Place loads a template and puts a copy into
 * the scene; after that WalkTo and Stay move time forward. The stops share one carried stack, so
 * an expectation depends on what the earlier stops took, and changing one wait can shift the later
 * numbers.
 */
#include <gtest/gtest.h>

#include "DeliveryFixture.h"
#include "loot/LootSaller.h"
#include "loot/TrashBin.h"
#include "platform/data/Resources.h"
#include "spawning/SpawnControl.h"

namespace loot_test {
namespace {

using platform::Vec3;

// The game's own templates of the delivery places, loaded from the shipped content and then
// used with the test catalogue's items.
class LootTemplatesTest : public DeliveryTest {
 protected:
  platform::GameObject* Place(const std::string& name, Vec3 at) {
    // The shipped content root applies to this one load. The test root is put back before the null
    // check, so a missing template still leaves later loads looking in the test content.
    platform::Resources::SetContentRoot(PT_CONTENT_DIR);
    platform::GameObject* prefab = platform::Resources::LoadTemplate("Templates/Loot/" + name);
    platform::Resources::SetContentRoot(testing_support::TestContentDir());
    EXPECT_NE(prefab, nullptr) << name;
    if (!prefab) return nullptr;
    platform::GameObject* copy = engine().Instantiate(prefab);
    copy->transform()->SetPosition(at);
    return copy;
  }
};

TEST_F(LootTemplatesTest, APalletSaleTripThroughTheShippedTemplates) {
  platform::GameObject* pallet = Place("Pallet", Vec3(0, 0, 0));
  platform::GameObject* salePoint = Place("SalePoint", Vec3(8, 0, 0));
  platform::GameObject* receiverGo = Place("Receiver", Vec3(0, 0, 8));
  platform::GameObject* bin = Place("TrashBin", Vec3(8, 0, 8));
  ASSERT_TRUE(pallet && salePoint && receiverGo && bin);
  auto* pile = pallet->GetComponent<loot::LootStorage>();
  EXPECT_EQ(pile->Capacity(), 10);
  EXPECT_EQ(pallet->transform()->Find("PilePoints")->childCount(), 10);
  // Ten items match the capacity checked above, so the pile starts full.
  for (int i = 0; i < 10; ++i) pile->Add(platform::Ref<loot::Loot>(NewItem(Vec3(0, 0.5f, 0))));
  EXPECT_TRUE(bin->transform()->Find("DropZone")->gameObject()->GetComponent<loot::LootDropTrigger>()->isBlocked);

  // Room for six items in two towers: the first visit to the pallet takes six of the ten and
  // leaves four.
  Character who = MakeCharacter(6, 2, Vec3(-6, 0.5f, 0));
  WalkTo(who, Vec3(0, 0.5f, 0));
  Stay(1.5f);
  EXPECT_EQ(who.stack->Quantity(), 6);
  WalkTo(who, Vec3(0, 0.5f, 8));
  Stay(1.5f);
  EXPECT_EQ(receiverGo->GetComponent<loot::LootStorage>()->Quantity(), 3);
  WalkTo(who, Vec3(8, 0.5f, 0));
  Stay(1.5f);
  EXPECT_EQ(who.stack->Quantity(), 0) << "the sale point takes anything";
  auto* coins = salePoint->transform()->Find("Coins")->gameObject()->GetComponent<spawning::SpawnControl>();
  // Six items were carried and three stayed at the receiver, so three were sold here, and the 21
  // coins make seven per item.
  EXPECT_EQ(coins->Spawner()->Container()->Count(), 3 * 7) << "the seller paid coins for what it got";
  WalkTo(who, Vec3(0, 0.5f, 0));
  Stay(1.f);
  EXPECT_EQ(who.stack->Quantity(), 6) << "the four left and what the pallet's spawner added meanwhile";
  WalkTo(who, Vec3(8, 0.5f, 8));
  Stay(0.5f);  // entered its area about 0.35 s before the centre
  EXPECT_EQ(who.stack->Quantity(), 6) << "the bin holds off for a second";
  Stay(2.f);
  EXPECT_EQ(who.stack->Quantity(), 0);
  Stay(1.f);
  // Every item the test made is in exactly one place: on the pallet, at the receiver, or gone.
  int alive = 0, onPallet = 0;
  for (const auto& item : created) {
    // A destroyed item reads as empty here and is left out of the sum.
    if (!item) continue;
    ++alive;
    onPallet += pile->Collection.Contains(item) ? 1 : 0;
  }
  EXPECT_EQ(alive, 3 + onPallet) << "sold and trashed items are gone; three wait at the receiver";
}

}  // namespace
}  // namespace loot_test
