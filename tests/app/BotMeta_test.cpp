#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/RunFixture.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

// From a fresh install: once the tutorial is done, the bot pauses and goes home with coins for a
// skin, where the start popup offers the daily reward and the skins; it collects the one and buys
// the cheapest of the other with what it saved.
class BotMetaTest : public app_test::RunTest {};

TEST_F(BotMetaTest, CollectsTheDailyRewardOnceAndBuysASkinWithWhatItSaved) {
  ASSERT_EQ(Run("--headless --autoplay --seconds 150 --reset-progress" + DataDir()), 0) << Output();
  std::string out = Output();
  auto tutorial = Stored("tutorial.State");
  ASSERT_TRUE(tutorial && tutorial->intValue == 1) << out;
  const std::size_t home = out.find("bot: went home for the skins");
  ASSERT_NE(home, std::string::npos) << out;
  EXPECT_NE(out.find("bot: opened the daily reward\nbot: collected the daily reward, day 1\n", home), std::string::npos)
      << out;
  EXPECT_NE(out.find("bot: bought skin Mint for 60", home), std::string::npos) << out;
  EXPECT_NE(out.find(", daily rewards 1, skins bought "), std::string::npos) << out;
  EXPECT_NE(out.find("bot: at "), std::string::npos) << "the timeline" << out;
  EXPECT_NE(out.find(": daily reward day 1 (earned "), std::string::npos) << out;
  EXPECT_NE(out.find(": bought skin Mint (earned "), std::string::npos) << out;

  auto skins = Stored("Skins");
  ASSERT_TRUE(skins) << out;
  EXPECT_NE(skins->text.find("\"OpenedIndexes\":[0,1"), std::string::npos) << skins->text;
  EXPECT_EQ(Stored("Meta.Daily.LEarnCount")->intValue, 1);
  EXPECT_EQ(Stored("Meta.Daily.CanTake")->intValue, 0);

  // The same day again: nothing to collect, and the skin bought is not bought again.
  ASSERT_EQ(Run("--headless --autoplay --seconds 5" + DataDir()), 0) << Output();
  out = Output();
  EXPECT_EQ(out.find("bot: opened the daily reward"), std::string::npos) << out;
  EXPECT_NE(out.find(", daily rewards 0,"), std::string::npos) << out;
  EXPECT_EQ(out.find("bot: bought skin Mint"), std::string::npos) << out;
  EXPECT_NE(Stored("Skins")->text.find("\"OpenedIndexes\":[0,1"), std::string::npos);
}

}  // namespace
