/*
 * Covers two kinds of lock: components on scene objects, which raise callbacks when their state
 * changes, and unlockable items listed in a config, which a handler works through in order. Both
 * kinds append to one list of strings, so a test can compare what was raised and in which order. A
 * scene lock settles its state on the first frame, while an item opens after enough processing
 * calls have met its condition and its price can be paid. Opened items and persistent locks keep
 * their state in the preferences.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/events/EventManager.h"
#include "meta/CurrencyPrice.h"
#include "meta/CurrencyReward.h"
#include "meta/Free.h"
#include "meta/unlocks/MonoUnlock.h"
#include "meta/unlocks/UnlockableItem.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "support/SceneFixture.h"

namespace meta_test {
namespace {

class UnlocksTest : public testing_support::SceneTest {
 protected:
  // A lock on a new object whose lists record "locked" / "unlocked".
  template <class T>
  T* MakeLock(bool lockAtStart, const std::string& id = "") {
    // The start state is taken on the first frame, not when the component is added, so the fields
    // and listeners set below still count. A test has to run a frame before it asks for the state.
    T* lock = engine().CreateGameObject("Lock")->AddComponent<T>();
    lock->LockAtStart = lockAtStart;
    // Compiled for the persistent lock alone, so another lock type needs no _id member.
    if constexpr (std::is_same_v<T, meta::PersistentUnlock>) lock->_id = id;
    lock->_callbacks._locked.AddListener(platform::Action<>([this] { raised.push_back("locked"); }));
    lock->_callbacks._unlocked.AddListener(platform::Action<>([this] { raised.push_back("unlocked"); }));
    return lock;
  }

  // An unlockable giving 10 coins, payable when `payable` (else it costs more than anyone has),
  // opened by a counter condition under "counter.<name>" and raising "<name>.open" on the bus.
  std::unique_ptr<meta::UnlockableItem> Item(const std::string& name, bool payable = true) {
    auto item = std::make_unique<meta::UnlockableItem>();
    item->name = name;
    meta::Currency* coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
    item->Product.SetReward(std::make_unique<meta::CurrencyReward>(platform::AssetRef<meta::Currency>(coins), 10));
    if (payable)
      item->Product.SetPrice(std::make_unique<meta::Free>());
    else
      item->Product.SetPrice(std::make_unique<meta::CurrencyPrice>(coins, 1000000));
    auto condition = std::make_unique<meta::SavedCounterCondition>();
    condition->_prefsKey = "counter." + name;
    item->Condition.reset(std::move(condition));
    auto locker = std::make_unique<meta::CustomEventLocker>();
    locker->_unlockEvent = name + ".open";
    item->_lockers.emplace_back(std::move(locker));
    _handles.push_back(foundation::EventManager::Add(
        name + ".open", foundation::NoArgAction([this, name] { raised.push_back(name + " open"); })));
    return item;
  }
  // The counter is stored as text. A missing key reads as 0, so a cleared counter and one never
  // written look the same here.
  static int Counter(const std::string& name) { return std::stoi(platform::Prefs::GetString("counter." + name, "0")); }

  std::vector<std::string> raised;

 private:
  // Keeps the bus subscriptions for the length of the test. Declared after the list their
  // listeners append to, so they are destroyed first.
  std::vector<foundation::DisposeHandle> _handles;
};

TEST_F(UnlocksTest, ASceneLockTakesItsStartStateOnTheFirstFrameAndRaisesOnlyOnChange) {
  meta::MonoUnlock* open = MakeLock<meta::MonoUnlock>(false);
  meta::MonoUnlock* shut = MakeLock<meta::MonoUnlock>(true);
  Frames(1);
  // The start state is raised even for the lock that begins open, in the order the objects were
  // created.
  EXPECT_EQ(raised, (std::vector<std::string>{"unlocked", "locked"}));
  EXPECT_FALSE(open->IsLocked());
  EXPECT_TRUE(shut->IsLocked());
  raised.clear();
  // Asking for the state a lock already has raises nothing; the opposite requests below raise one
  // callback each.
  open->TryUnlock();
  shut->TryLock();
  EXPECT_TRUE(raised.empty());
  shut->TryUnlock();
  open->TryLock();
  EXPECT_EQ(raised, (std::vector<std::string>{"unlocked", "locked"}));
  EXPECT_FALSE(shut->IsLocked());
  EXPECT_TRUE(open->IsLocked());
}

TEST_F(UnlocksTest, APersistentLockStoresItsStatusAndStartsFromIt) {
  meta::PersistentUnlock* lock = MakeLock<meta::PersistentUnlock>(true, "p1");
  Frames(1);
  EXPECT_EQ(raised, std::vector<std::string>{"locked"});
  EXPECT_TRUE(lock->IsLocked());
  // Taking the start state stores nothing. The key appears with the first change, as 0 for open
  // and 1 for locked, and from then on outweighs LockAtStart.
  EXPECT_FALSE(platform::Prefs::HasKey("p1.lockStatus"));
  lock->TryUnlock();
  EXPECT_EQ(platform::Prefs::GetInt("p1.lockStatus", -1), 0);
  EXPECT_FALSE(lock->IsLocked());

  // A new object of the same id starts open, though it is set to lock at start.
  raised.clear();
  meta::PersistentUnlock* again = MakeLock<meta::PersistentUnlock>(true, "p1");
  Frames(1);
  EXPECT_EQ(raised, std::vector<std::string>{"unlocked"});
  // The object's own flag must follow the stored 0 as well, although LockAtStart asks for a lock.
  EXPECT_FALSE(again->IsLockedInternal);
  again->TryLock();
  EXPECT_EQ(platform::Prefs::GetInt("p1.lockStatus", -1), 1);
  EXPECT_TRUE(lock->IsLocked()) << "both read the one stored status";
}

// One processing call advances one item, the first that is still locked. Calls 1 to 4 raise its
// counter to 1, 2, 3 and 4; the fifth meets the condition, opens the item, pays the reward and
// clears the counter. The second item is not counted in that same call, so its counter reads 1
// only after the sixth.
TEST_F(UnlocksTest, TheFirstLockedItemOpensOnTheFifthProcessingAndTheNextFollows) {
  meta::UnlockConfig config;
  auto first = Item("First");
  auto second = Item("Second");
  // The config just refers to the items; the two local pointers keep owning them.
  config.Unlocks = {platform::AssetRef<meta::UnlockableItem>(first.get()),
                    platform::AssetRef<meta::UnlockableItem>(second.get())};
  meta::Currency* coins = platform::Resources::Load<meta::Currency>("Assets/Currencies/Coins");
  // The reward is measured against this count, so the test does not depend on how many coins the
  // asset starts with.
  const auto before = coins->Count();
  ASSERT_EQ(config.GetLocked().size(), 2u) << "a new item is locked, whatever its reward";
  for (int i = 1; i <= 4; ++i) {
    meta::UnlockHandler::ProcessUnlocks(config);
    EXPECT_EQ(Counter("First"), i);
    EXPECT_TRUE(first->IsLocked()) << "not before its condition is met, processing " << i;
  }
  meta::UnlockHandler::ProcessUnlocks(config);
  EXPECT_FALSE(first->IsLocked());
  EXPECT_EQ(Counter("First"), 0) << "cleared";
  EXPECT_EQ(coins->Count(), before + 10) << "the reward, with the price not charged";
  EXPECT_EQ(raised, std::vector<std::string>{"First open"});
  EXPECT_EQ(Counter("Second"), 0);
  meta::UnlockHandler::ProcessUnlocks(config);
  EXPECT_EQ(Counter("Second"), 1) << "the next locked item counts now";
  EXPECT_EQ(platform::Prefs::GetInt("First.unlocked", 0), 1) << "opened for good";
}

TEST_F(UnlocksTest, AnItemItsPriceCannotPayStaysLockedAndNothingLockedDoesNothing) {
  meta::UnlockConfig config;
  auto dear = Item("Dear", false);
  config.Unlocks = {platform::AssetRef<meta::UnlockableItem>(dear.get())};
  // Eight calls go past the fifth, which would open an item that could be paid, so the price is
  // what holds this one back.
  for (int i = 0; i < 8; ++i) meta::UnlockHandler::ProcessUnlocks(config);
  EXPECT_TRUE(dear->IsLocked());
  EXPECT_TRUE(raised.empty());

  meta::UnlockConfig empty;
  meta::UnlockHandler::ProcessUnlocks(empty);
  EXPECT_TRUE(empty.GetLocked().empty());
}

}  // namespace
}  // namespace meta_test
