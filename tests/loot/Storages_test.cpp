/*
 * Drives an item storage and a float-valued storage through adds, removes, clears and
 * re-initialisation, and checks counts, lookups and the order in which notifications arrive.
 * Handlers append short strings to one journal, so a single comparison covers both which
 * notifications came and in what order. A test that wants just the later entries empties the
 * journal first. The recipients, which pick one item out of a storage, are checked on the same
 * fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "LootFixture.h"
#include "loot/FloatValueStorage.h"
#include "loot/StorageElementRecipient.h"
#include "platform/data/Resources.h"
#include "platform/math/Random.h"
#include "support/Recorder.h"

namespace loot_test {
namespace {

using loot::Loot;
using loot::LootStorage;
using platform::Ref;

class StorageTest : public LootTest {
 protected:
  // Journals the list's events ("list+a", "list-a", "changed") and the storage callbacks
  // ("added:a", "removed:a", "first", "last", "full").
  void Watch(LootStorage* s) {
    // List events and storage callbacks go into the same journal; that is what makes their
    // relative order visible. The handlers capture the fixture, not the storage.
    s->Collection.ItemAdded().Add([this](const Ref<Loot>& l) { journal.push_back("list+" + NameOf(l)); });
    s->Collection.ItemRemoved().Add([this](const Ref<Loot>& l) { journal.push_back("list-" + NameOf(l)); });
    s->Collection.OnChanged().Add([this] { journal.push_back("changed"); });
    s->Callbacks._onItemAdded.AddListener([this](Ref<Loot> l) { journal.push_back("added:" + NameOf(l)); });
    s->Callbacks._onItemRemoved.AddListener([this](Ref<Loot> l) { journal.push_back("removed:" + NameOf(l)); });
    s->Callbacks._onFirstAdded.AddListener([this] { journal.push_back("first"); });
    s->Callbacks._onLastRemoved.AddListener([this] { journal.push_back("last"); });
    s->Callbacks._onStorageFulled.AddListener([this] { journal.push_back("full"); });
  }
  // "+a" Add, "?a" TryAdd (journals "refused" when it returns false), "-a" Remove, "clear".
  void Run(LootStorage* s, const std::vector<std::string>& ops) {
    for (const std::string& op : ops) {
      // Must come before the name is cut off: otherwise "clear" would be read as operation 'c' on
      // an item called "lear" and end up in TryAdd.
      if (op == "clear") {
        s->Clear();
        continue;
      }
      Loot* item = Item(op.substr(1));
      if (op[0] == '+')
        s->Add(item);
      else if (op[0] == '-')
        s->Remove(item);
      else if (!s->TryAdd(item))
        journal.push_back("refused");
    }
  }
  // Creates the item on first use and hands back the same pointer afterwards, so the "-a" after a
  // "+a" removes the very object that was added.
  Loot* Item(const std::string& name) {
    auto it = items.find(name);
    if (it != items.end()) return it->second;
    return items[name] = MakeLoot(name);
  }
  std::map<std::string, Loot*> items;
};

// One row of the order table. What `setup` raises is not part of `expected`, because the handlers
// are connected after it has run.
struct OrderCase {
  const char* name;
  int capacity;
  std::vector<std::string> setup;
  std::vector<std::string> ops;
  std::vector<std::string> expected;
};

// The table pins down when the extra callbacks come. "first" follows an add to an empty storage,
// and "full" follows an add that leaves the count at or above capacity: with capacity 1, adding b
// after a gives 2 and reports full again. "last" follows a Remove that leaves nothing, even when
// the item was not there to begin with.
TEST_F(StorageTest, ChangesReachListSubscribersFirstThenTheCallbackListsInOrder) {
  const std::vector<OrderCase> cases = {
      {"first add below capacity", 3, {}, {"+a"}, {"list+a", "changed", "added:a", "first"}},
      {"add that fills", 2, {"+a"}, {"+b"}, {"list+b", "changed", "added:b", "full"}},
      {"first add that fills", 1, {}, {"+a"}, {"list+a", "changed", "added:a", "first", "full"}},
      {"capacity 0: TryAdd refuses, Add still adds",
       0,
       {},
       {"?a", "+a"},
       {"refused", "list+a", "changed", "added:a", "first", "full"}},
      {"add past capacity reports full again", 1, {"+a"}, {"+b"}, {"list+b", "changed", "added:b", "full"}},
      {"TryAdd on a full storage", 1, {"+a"}, {"?b"}, {"refused"}},
      {"remove not the last", 3, {"+a", "+b"}, {"-a"}, {"list-a", "changed", "removed:a"}},
      {"remove the last", 3, {"+a"}, {"-a"}, {"list-a", "changed", "removed:a", "last"}},
      {"remove from empty", 3, {}, {"-a"}, {"removed:a", "last"}},
      {"remove an absent item", 3, {"+a"}, {"-b"}, {"removed:b"}},
      {"clear: list events only", 3, {"+a", "+b"}, {"clear"}, {"list-a", "list-b", "changed"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    LootStorage* s = MakeStorage(c.capacity);
    // Forgets the previous case's items, so that "a" names a new object in each case.
    items.clear();
    Run(s, c.setup);
    Watch(s);
    // Drops what the previous case journaled and any "refused" from this setup, which Run writes
    // without Watch.
    journal.clear();
    Run(s, c.ops);
    EXPECT_EQ(journal, c.expected);
  }
}

TEST_F(StorageTest, HandlersSeeTheStorageAlreadyChanged) {
  LootStorage* s = MakeStorage(1);
  std::vector<int> seen;
  s->Collection.ItemAdded().Add([&](const Ref<Loot>&) { seen.push_back(s->Quantity()); });
  // 100 and -1 cannot be mistaken for a quantity here, so the middle entry shows that IsFull was
  // already true inside the full callback. The expected 1, 100, 0 reads: counted after the add,
  // full, counted after the removal.
  s->Callbacks._onStorageFulled.AddListener([&] { seen.push_back(s->IsFull() ? 100 : -1); });
  s->Callbacks._onItemRemoved.AddListener([&](Ref<Loot>) { seen.push_back(s->Quantity()); });
  s->Add(Item("a"));
  s->Remove(Item("a"));
  EXPECT_EQ(seen, (std::vector<int>{1, 100, 0}));
}

TEST_F(StorageTest, InitStartsOverWhileParametersAloneKeepTheItems) {
  LootStorage* s = MakeStorage(2);
  Run(s, {"+a", "+b"});
  EXPECT_TRUE(s->IsFull());

  // A larger capacity through the parameters keeps the items and only changes IsFull.
  s->SetParameters({3});
  EXPECT_EQ(s->Quantity(), 2);
  EXPECT_FALSE(s->IsFull());
  EXPECT_EQ(s->Capacity(), 3);

  // Connected before Init, so that the add below shows which subscriptions outlive it: an add
  // would otherwise also journal "list+c" and "changed".
  Watch(s);
  s->Init({1});
  EXPECT_EQ(s->Quantity(), 0);
  EXPECT_TRUE(s->IsEmpty());
  // Leaves out whatever Init itself raised; the comparison is about the add alone.
  journal.clear();
  s->Add(Item("c"));
  // The old list's subscribers are gone; the storage callbacks stay.
  EXPECT_EQ(journal, (std::vector<std::string>{"added:c", "first", "full"}));
}

// Two items share the Id "Box", so the result is told apart by object name and must be the one
// added earlier. The comparison neither trims nor folds case: " Box" and "box" find nothing.
TEST_F(StorageTest, GetByIdMatchesExactlyInStorageOrder) {
  LootStorage* s = MakeStorage(5);
  s->Add(MakeLoot("first", "Box"));
  Loot* blank = MakeLoot("blank");
  blank->Model.Id = "";
  s->Add(blank);
  s->Add(MakeLoot("second", "Box"));
  EXPECT_EQ(s->GetById("Box")->gameObject()->name, "first");
  EXPECT_EQ(s->GetById("")->gameObject()->name, "blank");
  EXPECT_EQ(s->GetById(" Box"), nullptr);
  EXPECT_EQ(s->GetById("box"), nullptr);
}

// Quantity counts places, not live items: after a is destroyed it still reads 2, and index 0 holds
// a reference that tests false. GetById passes over that place and finds b, although a came first
// with the same Id.
TEST_F(StorageTest, DestroyedItemReadsAbsentButKeepsItsPlace) {
  LootStorage* s = MakeStorage(2);
  Loot* a = MakeLoot("a", "Box");
  s->Add(a);
  s->Add(MakeLoot("b", "Box"));
  engine().Destroy(a->gameObject());
  Frames(1);
  EXPECT_EQ(s->Quantity(), 2);
  EXPECT_FALSE(s->Collection[0]);
  EXPECT_EQ(s->GetById("Box")->gameObject()->name, "b");
}

TEST_F(StorageTest, DataBoundCallbackListsEachCallTheirTarget) {
  platform::GameObject* prefab = platform::Resources::LoadTemplate("Templates/Items/BoundStorage");
  ASSERT_NE(prefab, nullptr);
  platform::GameObject* go = engine().Instantiate(prefab);
  auto* s = go->GetComponent<LootStorage>();
  // Reads the ping count of the Recorder on the child with the given name; the template has one
  // such child for each callback list. The counts add up over the whole test.
  auto pings = [go](const char* child) {
    return go->transform()->Find(child)->gameObject()->GetComponent<testing_support::Recorder>()->pings;
  };
  EXPECT_EQ(s->Capacity(), 1);  // Init ran with the serialised parameters
  s->Add(Item("a"));
  // With capacity 1 a single add is the first and also fills the storage, so three lists fire at
  // once. The removal then raises the other two and leaves the earlier counts at 1.
  EXPECT_EQ(std::vector<int>({pings("First"), pings("Added"), pings("Full"), pings("Removed"), pings("Last")}),
            std::vector<int>({1, 1, 1, 0, 0}));
  s->Remove(Item("a"));
  EXPECT_EQ(std::vector<int>({pings("First"), pings("Added"), pings("Full"), pings("Removed"), pings("Last")}),
            std::vector<int>({1, 1, 1, 1, 1}));
}

// On an empty storage each recipient gives an empty reference instead of failing. Top means the
// item added last, bottom the one added first.
TEST_F(StorageTest, RecipientsChooseTopBottomOrNothing) {
  LootStorage* s = MakeStorage(5);
  loot::RecipientTopElement top;
  loot::RecipientBottomElement bottom;
  loot::RecipientRandomElement random;
  EXPECT_FALSE(top.Get(*s));
  EXPECT_FALSE(bottom.Get(*s));
  EXPECT_FALSE(random.Get(*s));
  Run(s, {"+a", "+b", "+c"});
  EXPECT_EQ(NameOf(top.Get(*s)), "c");
  EXPECT_EQ(NameOf(bottom.Get(*s)), "a");
}

TEST_F(StorageTest, RandomRecipientCoversEveryElementAndRepeatsWithTheSeed) {
  LootStorage* s = MakeStorage(5);
  Run(s, {"+a", "+b", "+c"});
  loot::RecipientRandomElement random;
  auto draw = [&] {
    std::vector<std::string> picks;
    // Sixty draws from three items leave ample room for each to turn up, and the fixed seed makes
    // the outcome the same on every run.
    for (int i = 0; i < 60; ++i) picks.push_back(NameOf(random.Get(*s)));
    return picks;
  };
  platform::Random::InitState(7);
  const std::vector<std::string> first = draw();
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"a", "b", "c"}));
  // The first sixty draws moved the generator on, so it has to be seeded again before the second
  // series can match.
  platform::Random::InitState(7);
  EXPECT_EQ(draw(), first);
}

// ---- value storage ----

class FloatStorageTest : public LootTest {
 protected:
  loot::FloatValueStorage* Make(float initial, float min, float max) {
    loot::FloatValueStorage* s = MakeFloatStorage(initial, min, max);
    // The listeners join after MakeFloatStorage returns, so a callback raised while the storage is
    // being set up would not reach the journal.
    s->Callbacks._onFirstAdded.AddListener([this] { journal.push_back("first"); });
    s->Callbacks._onStorageFulled.AddListener([this] { journal.push_back("full"); });
    s->Callbacks._onLastRemoved.AddListener([this] { journal.push_back("last"); });
    return s;
  }
};

TEST_F(FloatStorageTest, InitClampsTheInitialValue) {
  struct Case {
    // One value above the range, one below and one inside: 5 becomes 3, -2 becomes 0, and 1.5
    // stays.
    float initial, min, max, amount;
  } cases[] = {{5.f, 0.f, 3.f, 3.f}, {-2.f, 0.f, 3.f, 0.f}, {1.5f, 1.f, 2.f, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    EXPECT_FLOAT_EQ(Make(c.initial, c.min, c.max)->Amount->Value(), c.amount);
  }
}

TEST_F(FloatStorageTest, AddAndRemoveMoveFreelyAndOnlyFirstAddedEverFires) {
  loot::FloatValueStorage* s = Make(0.f, 0.f, 2.f);
  s->Add(1.5f);  // truncated amount 1: first-added
  s->Add(1.0f);  // 2.5, past the maximum: no clamp, no full
  EXPECT_FLOAT_EQ(s->Amount->Value(), 2.5f);
  EXPECT_EQ(s->Quantity(), 2);
  s->Remove(3.0f);  // -0.5, below the minimum: no clamp, no last-removed
  EXPECT_FLOAT_EQ(s->Amount->Value(), -0.5f);
  EXPECT_EQ(s->Quantity(), 0);  // truncated toward zero
  s->Add(1.7f);                 // 1.2 → 1 again
  // One "first" comes from the step 0 to 1.5, the other from -0.5 to 1.2. The step from 1.5 to 2.5
  // adds none, although the quantity rises from 1 to 2.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "first"}));
  EXPECT_FALSE(s->IsFull());
  EXPECT_FALSE(s->IsEmpty());
}

TEST_F(FloatStorageTest, ClearGoesToZeroAndNumbersFollowTheRange) {
  loot::FloatValueStorage* s = Make(3.f, 2.f, 6.9f);
  // The maximum 6.9 is truncated to 6 for the capacity, while the normalised value uses the exact
  // range: (3 - 2) / (6.9 - 2), about 0.2.
  EXPECT_EQ(s->Capacity(), 6);
  EXPECT_FLOAT_EQ(s->NormalizedValue(), 1.f / 4.9f);
  EXPECT_TRUE(s->IsEmptyReactive->Value() == false);
  s->SetValueInternal(100.f);
  EXPECT_FLOAT_EQ(s->Amount->Value(), 6.9f);
  s->Clear();
  EXPECT_FLOAT_EQ(s->Amount->Value(), 0.f);  // zero, below the minimum of 2
  EXPECT_TRUE(s->IsEmptyReactive->Value());
  // Neither reaching the maximum through SetValueInternal nor emptying through Clear raises a
  // callback.
  EXPECT_TRUE(journal.empty());
}

TEST_F(FloatStorageTest, SetValueBeforeInitDoesNothing) {
  // Built by hand, since Make would return a storage that is already set up. Until then Amount is
  // null, and both SetValueInternal and Quantity have to cope with that.
  auto* s = engine().CreateGameObject("Value")->AddComponent<loot::FloatValueStorage>();
  s->SetValueInternal(3.f);
  EXPECT_EQ(s->Amount, nullptr);
  EXPECT_EQ(s->Quantity(), 0);
}

}  // namespace
}  // namespace loot_test
