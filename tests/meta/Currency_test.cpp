#include "meta/Currency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta/LimitedCurrency.h"
#include "meta/RuntimeCurrency.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "support/SceneFixture.h"

namespace meta_test {
namespace {

class CurrencyTest : public testing_support::SceneTest {
 protected:
  meta::Currency* Load(const std::string& name) {
    auto* currency = platform::Resources::Load<meta::Currency>("Assets/Currencies/" + name);
    EXPECT_NE(currency, nullptr) << name;
    if (currency) currency->CountChanged().AddListener([this](int change) { changes.push_back(change); });
    return currency;
  }
  std::vector<int> changes;
};

TEST_F(CurrencyTest, CountsAreClampedStoredAndAnnouncedWithTheirChange) {
  struct Step {
    int set;
    int expected;
    int change;
  };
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
    std::vector<int> expectedChanges;
    for (const Step& s : c.steps) {
      currency->SetCount(s.set);
      EXPECT_EQ(currency->Count(), s.expected);
      if (c.stored) {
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
  EXPECT_EQ(changes, std::vector<int>{10});

  meta::Currency* tickets = Load("Tickets");
  tickets->SetCount(4);
  EXPECT_EQ(tickets->Count(), 4);
  // A new run loads the assets afresh; persistent counts come back from the preferences.
  platform::Resources::Clear();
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

}  // namespace
}  // namespace meta_test
