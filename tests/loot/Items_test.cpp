/*
 * Follows a loot item from its catalogue entry through being taken, dropped, knocked loose and
 * destroyed. Items come out of the catalogue with their physics off, so tests about falling or
 * leaving physics behind switch it on first and then run frames. Event order is checked by having
 * each listener append a word to a list. The last test swaps the test content for the shipped
 * content and creates one item of every kind.
 */
#include <gtest/gtest.h>

#include <set>

#include "LootFixture.h"
#include "foundation/storage/ComponentStorage.h"
#include "loot/ItemsConfig.h"
#include "loot/LootTrigger.h"
#include "loot/PickapableItemCollisionsHandler.h"
#include "loot/PickapableItemVisualHandler.h"
#include "platform/data/Resources.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "support/Recorder.h"

namespace loot_test {
namespace {

using loot::ItemsConfig;
using loot::Loot;
using platform::GameObject;
using platform::Ref;
using platform::Vec3;

class ItemTest : public LootTest {
 protected:
  // Asks for the catalogue on each call instead of keeping it, because the last test resets the
  // config statics partway through.
  ItemsConfig& Catalogue() { return *loot::ItemsConfig::Get(); }
  Loot* Create(const char* id, Vec3 at = Vec3(0.f)) { return Catalogue().CreateItem(id, at); }
  // Works only for items whose template has a child named Body with a MeshRenderer; neither lookup
  // is checked for null.
  static platform::Color BodyColor(Loot* loot) {
    return loot->transform()->Find("Body")->gameObject()->GetComponent<platform::MeshRenderer>()->color;
  }
};

TEST_F(ItemTest, CatalogueLookupsTrimBothSides) {
  EXPECT_EQ(Catalogue().GetSpawnPreferencesBySpawnerId("  Pallet_Orange\t")->Model.Id, "TestBox");
  EXPECT_EQ(Catalogue().GetSpawnPreferencesByItemId("SpacedBox")->SpawnerId, "Pallet_Green");
  EXPECT_FLOAT_EQ(Catalogue().GetSpawnPreferencesBySpawnerId("Pallet_Green")->Interval, 0.5f);  // the default
  // An unknown id and an empty one both give null, so callers have to check before they
  // dereference.
  EXPECT_EQ(Catalogue().GetSpawnPreferencesBySpawnerId("Pallet_Purple"), nullptr);
  EXPECT_EQ(Catalogue().GetSpawnPreferencesByItemId(""), nullptr);
}

TEST_F(ItemTest, CreatedItemHoldsACopyOfTheModelAndIsRegistered) {
  Loot* loot = Create("TestBox", Vec3(1, 2, 3));
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->Model.Id, "TestBox");
  EXPECT_EQ(loot->Model.Cost, 7);
  EXPECT_EQ(loot->transform()->position(), Vec3(1, 2, 3));
  EXPECT_EQ(BodyColor(loot), *platform::Color::FromHex("#3366FF"));
  EXPECT_EQ(foundation::ComponentStorage::GetElement<Loot>(loot->gameObject()), loot);
  // Waiting items have their physics off.
  EXPECT_TRUE(loot->Physics->Body->isKinematic());
  EXPECT_FALSE(loot->Physics->Collider->enabled());

  loot->Take(nullptr);
  EXPECT_TRUE(loot->Model.IsCollected);
  // Taking the item marks only its own copy of the model. If the catalogue's model were shared,
  // every later TestBox would start out collected.
  EXPECT_FALSE(Catalogue().GetSpawnPreferencesByItemId("TestBox")->Model.IsCollected);

  engine().Destroy(loot->gameObject());
  // Destroy takes effect during the next frame, so the object can still be read here. The id is
  // saved now because the lookup after the frame can no longer go through the item.
  const int id = loot->gameObject()->GetInstanceID();
  Frames(1);
  EXPECT_EQ(foundation::ComponentStorage::GetElement<Loot>(id), nullptr);
}

TEST_F(ItemTest, BadCatalogueEntriesLogOneLineNamingTheIdAndGiveNothing) {
  ExpectErrors();
  // The three rows fail at successive stages: no entry at all, an entry whose template cannot be
  // used, and a template that loads but carries no Loot.
  struct Case {
    const char* id;
    const char* message;
  } cases[] = {
      {"NoSuchItem", "NoSuchItem not found in ItemsConfig"},
      {"LostBox", "Item LostBox has no usable template"},
      {"NotLoot", "Item NotLoot: template \"Templates/Crate\" has no Loot component"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    log.Clear();
    EXPECT_EQ(Create(c.id), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.message));
  }
  // Asks again with an empty log, so the count of one belongs to a single failed request.
  log.Clear();
  Create("NoSuchItem");
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  Frames(2);  // the game goes on
  // The NotLoot case refers to the Crate template, and refusing the item must not leave an object
  // of that name in the scene.
  EXPECT_EQ(engine().Find("Crate"), nullptr);
}

TEST_F(ItemTest, TakeCollectsSwitchesPhysicsOffThenCallsBack) {
  Loot* loot = Create("TestBox");
  // Created items have physics off already, so without this the check that Take switches it off
  // would pass for nothing.
  loot->Physics->Enable();
  std::vector<std::string> order;
  loot->Model.Collected.Add([&] { order.push_back("collected"); });
  loot->callbacks()._onTook.AddListener([&] { order.push_back("took"); });
  // By the time the callback runs the item is already collected and its physics is off, but the
  // took listeners have not been told yet. All of it happens inside Take, with no frame in
  // between.
  loot->Take([&](loot::ITakeable* taken) {
    order.push_back("callback");
    EXPECT_EQ(taken, static_cast<loot::ITakeable*>(loot));
    EXPECT_FALSE(taken->CanTook());
    EXPECT_FALSE(loot->Physics->IsEnabled());
  });
  EXPECT_EQ(order, (std::vector<std::string>{"collected", "callback", "took"}));
  // The template binds its took list to the body's recorder.
  EXPECT_EQ(loot->transform()->Find("Body")->gameObject()->GetComponent<testing_support::Recorder>()->pings, 1);
}

TEST_F(ItemTest, DropReleasesTheItemButLeavesPhysicsOff) {
  Loot* loot = Create("TestBox");
  loot->Take(nullptr);
  std::vector<std::string> order;
  loot->Model.Dropped.Add([&] { order.push_back("dropped"); });
  loot->callbacks()._onDrop.AddListener([&] { order.push_back("drop"); });
  // Mirrors Take: the model's event first, then the callback, then the item's own listeners.
  // CanDrop is already false inside the callback.
  loot->Drop([&](loot::IDroppable* dropped) {
    order.push_back("callback");
    EXPECT_FALSE(dropped->CanDrop());
  });
  EXPECT_EQ(order, (std::vector<std::string>{"dropped", "callback", "drop"}));
  EXPECT_TRUE(loot->CanTook());
  // Whoever wants a dropped item to fall has to enable its physics separately.
  EXPECT_FALSE(loot->Physics->IsEnabled());
}

TEST_F(ItemTest, MissingTemplateIdIsLoggedEachTimeItIsAsked) {
  ExpectErrors();
  Loot* loot = MakeLoot("Nameless");
  EXPECT_EQ(loot->GetIdFromConfig(), "");
  loot->GetIdFromConfig();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Nameless item gameobject doesnt have id"));
  // The earlier failures are not remembered: once the id is set, the next call returns it and the
  // error count stays at 2.
  loot->idFromConfig = "TestBox";
  EXPECT_EQ(loot->GetIdFromConfig(), "TestBox");
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
}

// An item knocked loose falls onto a static ground box; only a marked one is destroyed there.
TEST_F(ItemTest, KnockedItemIsDestroyedWhenItLandsOnlyWhenMarked) {
  GameObject* ground = engine().CreateGameObject("Ground");
  // The tag is what makes a surface count as ground; the second box has the same size but no tag.
  // Both are 1 high and centred at y -0.5, so their tops lie at y 0.
  ground->tag = "Ground";
  ground->transform()->SetPosition(Vec3(0, -0.5f, 0));
  ground->AddComponent<platform::BoxCollider>()->size = Vec3(20, 1, 20);
  GameObject* floor = engine().CreateGameObject("Floor");  // not ground: nothing happens on it
  floor->transform()->SetPosition(Vec3(30, -0.5f, 0));
  floor->AddComponent<platform::BoxCollider>()->size = Vec3(20, 1, 20);

  // One row has both conditions, a marked item over tagged ground, and only that one is destroyed.
  // The second lacks the mark and the third, at x 30, lands on the untagged floor.
  struct Case {
    Vec3 at;
    bool marked;
    bool destroyed;
  } cases[] = {{Vec3(0, 2, 0), true, true}, {Vec3(4, 2, 0), false, false}, {Vec3(30, 2, 0), true, false}};
  // A Ref turns false once its object is destroyed, which is how the loop below tells survivors
  // from the rest; a raw pointer could not show that.
  std::vector<Ref<Loot>> items;
  for (const Case& c : cases) {
    Loot* loot = Create("TestBox", c.at);
    loot->collisionsHandler =
        Ref<loot::PickapableItemCollisionsHandler>(loot->GetComponent<loot::PickapableItemCollisionsHandler>());
    // The mark is set before physics is enabled, so it is in place before the item can touch
    // anything.
    loot->collisionsHandler->SetAutodestroyOnGround(c.marked);
    loot->Physics->Enable();
    items.emplace_back(loot);
  }
  Frames(60);  // one second: a drop of 2 m takes about 0.6 s
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(!items[i], cases[i].destroyed);
    if (items[i]) {
      EXPECT_LT(items[i]->transform()->position().y, 0.5f);  // it did land
    }
  }
  // The puff took the item's colour and goes away after its own time.
  GameObject* puff = engine().Find("TestPuff");
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(puff->transform()->Find("Puff")->gameObject()->GetComponent<platform::MeshRenderer>()->color,
            *platform::Color::FromHex("#3366FF"));
  // The item landed about 0.6 s into the first second, so the puff was about 0.4 s old above and
  // has to be gone by the time it is about 1 s old.
  Frames(40);
  EXPECT_EQ(engine().Find("TestPuff"), nullptr);

  // Knocked over the edge of everything: it goes once it has fallen far below, unless unmarked.
  Ref<Loot> lost(Create("TestBox", Vec3(60, 2, 0)));
  // The floor ends at x 40, so nothing lies under x 60 or 70 to stop either item.
  Ref<Loot> kept(Create("TestBox", Vec3(70, 2, 0)));
  for (Loot* loot : {lost.Get(), kept.Get()}) {
    loot->collisionsHandler =
        Ref<loot::PickapableItemCollisionsHandler>(loot->GetComponent<loot::PickapableItemCollisionsHandler>());
    loot->Physics->Enable();
  }
  // Only one of the two is marked; the other shows that an item is unmarked unless told otherwise.
  lost->collisionsHandler->SetAutodestroyOnGround(true);
  Frames(300);  // 52 m of free fall take about 3.3 s
  EXPECT_FALSE(lost);
  ASSERT_TRUE(kept);
  EXPECT_LT(kept->transform()->position().y, loot::PickapableItemCollisionsHandler::kLostBelow);
}

TEST_F(ItemTest, LootTriggerReportsItemsEnteringAndLeaving) {
  GameObject* zone = engine().CreateGameObject("Zone");
  auto* box = zone->AddComponent<platform::BoxCollider>();
  box->isTrigger = true;
  // The zone spans y -1 to 1 and the item starts at y 5. As a trigger the box does not stop it, so
  // in 2 s it passes right through and gives one entry and one exit.
  box->size = Vec3(2.f);
  auto* trigger = zone->AddComponent<loot::LootTrigger>();
  std::vector<std::string> seen;
  trigger->ItemEntered.Add([&](Loot* const& l) { seen.push_back("in:" + l->Model.Id); });
  trigger->ItemExited.Add([&](Loot* const& l) { seen.push_back("out:" + l->Model.Id); });
  Loot* loot = Create("TestBox", Vec3(0, 5, 0));
  loot->Physics->Enable();
  Frames(120);  // falls through the zone and on
  EXPECT_EQ(seen, (std::vector<std::string>{"in:TestBox", "out:TestBox"}));
}

// The shipped catalogue: every kind makes an item of its own id with an icon.
TEST_F(ItemTest, EveryShippedKindMakesItsItem) {
  // These three steps come before the catalogue is asked for: cached resources are dropped, the
  // root is pointed at the shipped content, and the config statics are reset so that the catalogue
  // is loaded anew.
  platform::Resources::Clear();
  platform::Resources::SetContentRoot(PT_CONTENT_DIR);
  foundation::ObjectConfig::ResetStatics();
  ItemsConfig& catalogue = Catalogue();
  // Without a lower bound an empty catalogue would pass, since the loop would have nothing to
  // check.
  ASSERT_GE(catalogue.SpawnableItems.size(), 4u);
  std::set<std::string> colours;
  for (const auto& entry : catalogue.SpawnableItems) {
    SCOPED_TRACE(entry.Model.Id);
    Loot* loot = catalogue.CreateItem(entry.Model.Id, Vec3(0.f));
    ASSERT_NE(loot, nullptr);
    // The created item's own id has to agree with the entry that made it, so a template wired to
    // the wrong kind shows up here.
    EXPECT_EQ(loot->GetIdFromConfig(), entry.Model.Id);
    ASSERT_TRUE(loot->visualHandler);
    EXPECT_TRUE(loot->visualHandler->iconFg.sprite);
    EXPECT_TRUE(loot->collisionsHandler);
    EXPECT_TRUE(loot->Movement);
    colours.insert(entry.Model.Data.Material);
  }
  // The set drops duplicates, so four kinds with only three different materials would give 3
  // instead of 4 and fail.
  EXPECT_EQ(colours.size(), catalogue.SpawnableItems.size());
}

}  // namespace
}  // namespace loot_test
