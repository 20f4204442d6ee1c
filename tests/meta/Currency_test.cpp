/*
 * Tests how a currency keeps its count: the limits it applies, the change it announces and what it
 * leaves in the preferences. The plain fixture loads assets and records announced changes; the
 * derived one puts a real preferences file underneath and reopens it, so that counts have to come
 * from disk. Rewards and prices are then run against the ends of the 64-bit range.
 */
#include "meta/Currency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "meta/CurrencyPrice.h"
#include "meta/CurrencyReward.h"
#include "meta/LimitedCurrency.h"
#include "meta/RuntimeCurrency.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "support/SceneFixture.h"

namespace meta_test {
namespace {

class CurrencyTest : public testing_support::SceneTest {
 protected:
  // Each call adds another listener, so load a currency once per test or its changes may be
  // recorded twice. A failed load is reported here but still returns null, which the caller has to
  // handle.
  meta::Currency* Load(const std::string& name) {
    auto* currency = platform::Resources::Load<meta::Currency>("Assets/Currencies/" + name);
    EXPECT_NE(currency, nullptr) << name;
    if (currency) currency->CountChanged().AddListener([this](std::int64_t change) { changes.push_back(change); });
    return currency;
  }
  // Holds the applied changes of the currencies loaded through Load, in one common order.
  std::vector<std::int64_t> changes;
};

TEST_F(CurrencyTest, CountsAreClampedStoredAndAnnouncedWithTheirChange) {
  struct Step {
    int set;
    int expected;
    int change;
  };
  // The announced change is the one that took effect, not the one asked for: Energy at 90 set to
  // 120 stops at 100 and reports +10. Gold and Energy stop at 0 from below, while Tickets goes on
  // to -3 and is not stored.
  struct Case {
    const char* asset;
    int start;
    std::vector<Step> steps;
    bool stored;
  } cases[] = {
      {"Gold", 50, {{70, 70, +20}, {-5, 0, -70}}, true},
      {"Energy", 90, {{120, 100, +10}, {-1, 0, -100}}, true},
      {"Tickets", 10, {{4, 4, -6}, {-3, -3, -7}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    changes.clear();
    meta::Currency* currency = Load(c.asset);
    ASSERT_NE(currency, nullptr);
    EXPECT_EQ(currency->PrefsKey(), std::string("Currency.") + c.asset);
    EXPECT_EQ(currency->Count(), c.start);
    std::vector<std::int64_t> expectedChanges;
    for (const Step& s : c.steps) {
      currency->SetCount(s.set);
      EXPECT_EQ(currency->Count(), s.expected);
      if (c.stored) {
        // The fallback of -999 is no expected count, so a missing key cannot pass for a stored
        // value.
        EXPECT_EQ(platform::Prefs::GetInt(currency->PrefsKey(), -999), s.expected);
      }
      expectedChanges.push_back(s.change);
    }
    EXPECT_EQ(changes, expectedChanges);
    EXPECT_EQ(platform::Prefs::HasKey(currency->PrefsKey()), c.stored);
  }
}

TEST_F(CurrencyTest, AddingGoesThroughTheStoredCountAndARunOnlyCurrencyStartsOverInANewRun) {
  meta::Currency* energy = Load("Energy");
  energy->SetCount(energy->Count() + 30);
  EXPECT_EQ(energy->Count(), 100);
  EXPECT_EQ(changes, std::vector<std::int64_t>{10});

  meta::Currency* tickets = Load("Tickets");
  tickets->SetCount(4);
  EXPECT_EQ(tickets->Count(), 4);
  // A new run loads the assets afresh; persistent counts come back from the preferences.
  platform::Resources::Clear();
  // Loaded again by path, because the earlier pointers belong to the assets from before the clear.
  // Tickets is back at its start of 10; Energy returns with 100 instead of its start of 90.
  EXPECT_EQ(platform::Resources::Load<meta::Currency>("Assets/Currencies/Tickets")->Count(), 10);
  EXPECT_EQ(platform::Resources::Load<meta::Currency>("Assets/Currencies/Energy")->Count(), 100);
}

TEST_F(CurrencyTest, ACountChangeWithoutListenersStillStoresAndLoadsTheIcon) {
  auto* gold = platform::Resources::Load<meta::Currency>("Assets/Currencies/Gold");
  ASSERT_NE(gold, nullptr);
  gold->SetCount(7);
  EXPECT_EQ(platform::Prefs::GetInt("Currency.Gold"), 7);
  ASSERT_NE(gold->ShopIcon(), nullptr);
  EXPECT_EQ(gold->ShopIcon()->path(), "Sprites/Coin");
}

// Counts saved in the real preferences file of a private data folder.
class SavedCurrencyTest : public CurrencyTest {
 protected:
  SavedCurrencyTest() {
    _dir = std::filesystem::temp_directory_path() /
           ("pt-currency-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removes what an earlier run with the same folder name may have left, so the test starts
    // without saved counts.
    std::filesystem::remove_all(_dir);
    Reopen();
  }
  ~SavedCurrencyTest() override {
    // The preferences let go of the file before its folder is deleted.
    platform::Prefs::Reset();
    std::filesystem::remove_all(_dir);
  }
  // Closes the file and opens it again, so every value comes from disk.
  void Reopen() {
    platform::Prefs::Reset();
    platform::Prefs::Use(platform::SqlitePrefs::Open(_dir));
  }

 private:
  std::filesystem::path _dir;
};

TEST_F(SavedCurrencyTest, RewardsAndPricesStopAtTheCountsLimitsAndTheFileHoldsThem) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* name;
    std::int64_t saved;
    std::int64_t reward;  // negative: a price of that much is paid instead
    std::int64_t expected;
  } cases[] = {
      {"a count saved by 32-bit code passes 2^31", 2'147'483'640, 100, 2'147'483'740},
      {"a reward at the limit", kMax - 10, 100, kMax},
      {"the largest reward on the largest count", kMax, kMax, kMax},
      {"the largest price on a short balance", 5, -kMax, 0},
  };
  meta::Currency* coins = Load("Coins");
  ASSERT_NE(coins, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Values that fit are written as 32-bit integers, as in the first row, and must still be
    // readable as 64-bit counts. Larger ones need SetInt64.
    if (c.saved <= std::numeric_limits<int>::max())
      platform::Prefs::SetInt(coins->PrefsKey(), static_cast<int>(c.saved));
    else
      platform::Prefs::SetInt64(coins->PrefsKey(), c.saved);
    Reopen();
    // The currency object is the same in all rows, so this holds only if Count follows the
    // reopened preferences rather than a value remembered from the previous row.
    ASSERT_EQ(coins->Count(), c.saved);
    changes.clear();
    if (c.reward >= 0) {
      meta::CurrencyReward(platform::AssetRef<meta::Currency>(coins), c.reward).TakeReward();
    } else {
      // Negating -kMax gives kMax, which still fits in 64 bits. Buy is called although the price
      // cannot be paid, to show that the balance of 5 ends at 0.
      meta::CurrencyPrice price(coins, -c.reward);
      EXPECT_FALSE(price.IsCanBuy());
      price.Buy();
    }
    EXPECT_EQ(coins->Count(), c.expected);
    // One announcement per row, even when nothing moves: a reward on a full count reports 0. Near
    // the limit, a reward of 100 reports only the 10 that fitted.
    EXPECT_EQ(changes, std::vector<std::int64_t>{c.expected - c.saved});
    Reopen();
    EXPECT_EQ(platform::Prefs::GetInt64(coins->PrefsKey(), -1), c.expected) << "read back from the file";
    EXPECT_EQ(coins->Count(), c.expected);
  }
}

}  // namespace
}  // namespace meta_test
