#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/RunFixture.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

// The bot of a returning player (the tutorial done, so a session opens with the start popup):
// it collects the daily reward from the start popup, and once it has saved enough for a skin it
// goes home and buys one in the skins popup.
class BotMetaTest : public app_test::RunTest {
 protected:
  // A first run: the bot plays through the tutorial, which shows its own popup instead of the
  // start popup, so neither the daily reward nor the skins come up.
  void ReturningPlayer() {
    ASSERT_EQ(Run("--headless --autoplay --seconds 40 --reset-progress" + DataDir()), 0) << Output();
    const std::string out = Output();
    EXPECT_EQ(out.find("bot: opened the daily reward"), std::string::npos) << out;
    EXPECT_EQ(out.find("bot: opened the skins"), std::string::npos) << out;
    EXPECT_NE(out.find(", daily rewards 0, skins bought 0"), std::string::npos) << out;
    auto tutorial = Stored("tutorial.State");
    ASSERT_TRUE(tutorial && tutorial->intValue == 1) << out;
  }
};

TEST_F(BotMetaTest, CollectsTheDailyRewardOnceAndBuysASkinWithWhatItSaved) {
  ReturningPlayer();
  ASSERT_EQ(Run("--headless --autoplay --seconds 150" + DataDir()), 0) << Output();
  std::string out = Output();
  EXPECT_NE(out.find("bot: opened the daily reward\nbot: collected the daily reward, day 1\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("bot: bought skin Mint for 60"), std::string::npos) << out;
  EXPECT_NE(out.find(", daily rewards 1, skins bought "), std::string::npos) << out;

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
