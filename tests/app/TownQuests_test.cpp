#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/RunFixture.h"
#include "platform/data/Json.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

using platform::Json;

// The shipped quests and statistics played end to end by the real program and the bot.
class TownQuestsTest : public app_test::RunTest {
 protected:
  Json Statistic(const std::string& key) const {
    auto entry = Stored("Analytics." + key);
    return entry ? Json::parse(entry->text) : Json();
  }
  // The number after ", <what> " in the bot's summary, or -1.
  static int Counted(const std::string& out, const std::string& what) {
    const std::size_t at = out.find(", " + what + " ", out.find("bot: summary:"));
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + what.size() + 3));
  }
};

TEST_F(TownQuestsTest, TheBotCollectsQuestsFinishedInItsRunAndTheStatisticsStaySaved) {
  ASSERT_EQ(Run("--headless --autoplay --seconds 150" + DataDir()), 0) << Output();
  const std::string out = Output();
  EXPECT_NE(out.find("bot: opened the quests"), std::string::npos) << out;
  const int claimed = Counted(out, "quests claimed");
  EXPECT_GE(claimed, 1) << out;
  EXPECT_NE(out.find("bot: claimed quest "), std::string::npos) << out;

  // Six quests were given at the first look; each collected one is gone from the saved list.
  auto count = Stored("Quests.Count");
  ASSERT_TRUE(count) << out;
  EXPECT_EQ(count->intValue, 6 - claimed);
  EXPECT_TRUE(Stored("Meta.QuestsRefushTime.Daily"));
  EXPECT_TRUE(Stored("Meta.QuestsRefushTime.Weekly"));

  const int delivered = Counted(out, "delivered");
  const Json items = Statistic("Delivered Items");
  ASSERT_TRUE(items.is_object()) << out;
  EXPECT_GE(items["AddIntValue"].get<int>(), delivered) << out;
  const Json coins = Statistic("Currency.Coins");
  ASSERT_TRUE(coins.is_object());
  EXPECT_EQ(coins["CurrentIntValue"], Stored("Currency.Coins")->intValue);
  EXPECT_GE(coins["AddIntValue"].get<int>(), coins["CurrentIntValue"].get<int>());
  EXPECT_GE(Statistic("Upgrades Bought")["AddIntValue"].get<int>(), Counted(out, "upgrades bought"));
  EXPECT_EQ(Statistic("Districts Opened")["AddIntValue"], Counted(out, "districts open") - 1);

  // A later run without the bot: the statistics and the quests are what the first run left.
  const std::string questsBefore = Stored("Quests.0")->text;
  ASSERT_EQ(Run("--headless --seconds 4" + DataDir()), 0) << Output();
  EXPECT_EQ(Statistic("Delivered Items"), items);
  EXPECT_EQ(Stored("Quests.Count")->intValue, 6 - claimed);
  const Json first = Json::parse(Stored("Quests.0")->text);
  const Json before = Json::parse(questsBefore);
  EXPECT_EQ(first["Scriptable"], before["Scriptable"]);
  EXPECT_EQ(first["StartTime"], before["StartTime"]);
  EXPECT_GE(first["Time"].get<std::int64_t>(), before["Time"].get<std::int64_t>());
}

}  // namespace
