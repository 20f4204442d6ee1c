#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Png.h"
#include "app/RunFixture.h"
#include "platform/data/Json.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;

// The shipped town played end to end by the real program: the bot from an empty data folder,
// then further runs over the progress it saved.
class TownTest : public app_test::RunTest {
 protected:
  // The LevelStage fields of the district with `id` in a state dump, or null.
  static const Json* District(const Json& dump, int id) {
    const Json* found = nullptr;
    auto walk = [&](auto&& self, const Json& object) -> void {
      for (const auto& c : object["components"])
        if (!found && c["type"] == "LevelStage" && c["Id"] == id) found = &c;
      if (object.contains("children"))
        for (const auto& child : object["children"]) self(self, child);
    };
    for (const auto& o : dump["objects"]) walk(walk, o);
    return found;
  }

  // The fields of the component `type` on the object named `name` in a state dump, or null.
  static const Json* ComponentOf(const Json& dump, const std::string& name, const std::string& type) {
    const Json* found = nullptr;
    auto walk = [&](auto&& self, const Json& object) -> void {
      if (object["name"] == name)
        for (const auto& c : object["components"])
          if (!found && c["type"] == type) found = &c;
      if (object.contains("children"))
        for (const auto& child : object["children"]) self(self, child);
    };
    for (const auto& o : dump["objects"]) walk(walk, o);
    return found;
  }

  app_test::Png Shoot(const std::string& args) {
    const fs::path shot = _dir / "shot.png";
    fs::remove(shot);
    EXPECT_EQ(Run("--offscreen --seconds 5 --screenshot " + shot.string() + DataDir() + " " + args), 0) << Output();
    return app_test::Load(shot);
  }

  static std::string Script(const char* name) {
    return " --touch-script " + std::string(PT_TEST_DATA_DIR) + "/touch/" + name;
  }
};

// The entrance gate's yellow and the sand square at the start of district 2 as the sun lights
// them, seen at the top of the screen from the starting point.
constexpr int kGate[3] = {0xC1, 0x9C, 0x41};
constexpr int kSquare[3] = {0xFF, 0xEC, 0xB6};

TEST_F(TownTest, AutoplayOpensTheSecondDistrictAndASecondRunContinuesFromTheSave) {
  ASSERT_EQ(Run("--headless --autoplay --seconds 150" + DataDir()), 0) << Output();
  const std::string out = Output();
  EXPECT_NE(out.find("bot: district 2 open"), std::string::npos) << out;
  EXPECT_NE(out.find("bot: summary:"), std::string::npos) << out;

  auto completed = Stored("CompletedStages");
  ASSERT_TRUE(completed) << out;
  EXPECT_EQ(completed->kind, platform::PrefKind::Text);
  EXPECT_EQ(completed->text.rfind("2_", 0), 0u) << "district 2 is the first opened: " << completed->text;
  auto boxes = Stored("CollectedBoxCount");
  ASSERT_TRUE(boxes);
  EXPECT_EQ(boxes->kind, platform::PrefKind::Int);
  EXPECT_GE(boxes->intValue, 0);
  auto coins = Stored("Currency.Coins");
  ASSERT_TRUE(coins) << "sales paid coins";
  EXPECT_EQ(coins->kind, platform::PrefKind::Int);
  // The bot may just have paid everything into a house: the saved balance is the one it ended with.
  const std::size_t summary = out.find("bot: summary:");
  EXPECT_NE(out.find(", coins " + std::to_string(coins->intValue) + ",", summary), std::string::npos) << out;
  EXPECT_NE(out.find("bot: sold"), std::string::npos) << out;
  // The first coins bought an upgrade through the shop in the upgrade zone.
  EXPECT_NE(out.find("bot: bought Speed level 1"), std::string::npos) << out;
  EXPECT_EQ(out.find("bot: could not buy"), std::string::npos) << out;
  EXPECT_EQ(out.find("upgrades bought 0"), std::string::npos) << out;
  auto speed = Stored("upgrades.PlayerSpeed");
  ASSERT_TRUE(speed) << out;
  EXPECT_GE(speed->intValue, 1);
  auto speedItem = Stored("shop.PlayerSpeed");
  ASSERT_TRUE(speedItem);
  EXPECT_EQ(speedItem->intValue, speed->intValue) << "the shop's progress and the level agree";

  // A second run over the same folder: district 2 rises back into place at once.
  const fs::path state = _dir / "state.json";
  ASSERT_EQ(Run("--headless --seconds 4 --state-out " + state.string() + DataDir()), 0) << Output();
  const Json dump = Json::parse(Read(state));
  const Json* second = District(dump, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ((*second)["isUnlocked"], true);
  EXPECT_EQ(Output().find("Stage_Unlocked"), std::string::npos) << "a restored district is not announced again";
  EXPECT_EQ(Stored("CompletedStages")->text, completed->text);
}

// District 2's house is the first thing to save up for: the bot sells for it, pays it off in its
// zone and builds the site beside it with flower pots. A later run finds both houses open and
// nobody pays their welcome coins again.
TEST_F(TownTest, AutoplayBuysDistrictTwosHouseAndBuildsItsSiteAndALaterRunKeepsThem) {
  ASSERT_EQ(Run("--headless --autoplay --seconds 300" + DataDir()), 0) << Output();
  const std::string out = Output();
  EXPECT_NE(out.find("bot: bought House2"), std::string::npos) << out;
  EXPECT_NE(out.find("bot: built Site2"), std::string::npos) << out;
  const auto counted = [&out](const std::string& what) {
    const std::size_t at = out.find(", " + what + " ", out.find("bot: summary:"));
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + what.size() + 3));
  };
  EXPECT_GE(counted("houses bought"), 1) << out;
  EXPECT_GE(counted("sites built"), 1) << out;
  for (const char* key : {"House2_completed", "House2_paid", "BuiltHouse2_completed", "BuiltHouse2_paid"})
    EXPECT_TRUE(Stored(key)) << key;
  EXPECT_EQ(Stored("House2_received")->intValue, 400);
  EXPECT_EQ(Stored("Site2_built")->intValue, 8);
  const int coins = Stored("Currency.Coins")->intValue;

  const fs::path state = _dir / "state.json";
  ASSERT_EQ(Run("--headless --seconds 8 --state-out " + state.string() + DataDir()), 0) << Output();
  const Json dump = Json::parse(Read(state));
  for (const char* house : {"House2", "BuiltHouse2"}) {
    const Json* fields = ComponentOf(dump, house, "House");
    ASSERT_NE(fields, nullptr) << house;
    EXPECT_EQ((*fields)["isLocked"], false) << house;
  }
  const Json* lot3 = ComponentOf(dump, "HouseLot3", "HouseBuyZoneTrigger");
  ASSERT_NE(lot3, nullptr);
  EXPECT_EQ((*lot3)["unlockCost"], 800) << "district 3 holds the next, bigger purchase";
  EXPECT_EQ(Stored("Currency.Coins")->intValue, coins) << "no resident paid again";
}

TEST_F(TownTest, AKilledRunKeepsWhatItCommittedAndACorruptFileStartsClean) {
  // Killed mid-play (deliveries and sales under way): every frame's commit is in the file.
  const std::string cmd = "timeout -s KILL 4 " + std::string(PT_APP_EXE) + " --headless --autoplay --seconds 100000" +
                          DataDir() + " >/dev/null 2>&1";
  std::system(cmd.c_str());
  auto coins = Stored("Currency.Coins");
  ASSERT_TRUE(Stored("LicenseAccept")) << "the run got past the terms before it was killed";
  const int before = coins ? coins->intValue : 0;
  const fs::path state = _dir / "state.json";
  ASSERT_EQ(Run("--headless --seconds 1 --state-out " + state.string() + DataDir()), 0) << Output();
  EXPECT_EQ(Output().find("corrupt"), std::string::npos) << Output();
  EXPECT_EQ(Json::parse(Read(state))["scene"], "Game") << "the terms stay accepted";
  EXPECT_EQ(Stored("Currency.Coins") ? Stored("Currency.Coins")->intValue : 0, before);

  // A file overwritten with garbage is set aside and the game starts from defaults.
  for (const auto& entry : fs::directory_iterator(_dir / "data"))
    if (entry.path().filename() == "prefs.db") std::ofstream(entry.path(), std::ios::trunc) << "not a database";
  ASSERT_EQ(Run("--headless --seconds 1 --state-out " + state.string() + DataDir()), 0) << Output();
  EXPECT_EQ(Json::parse(Read(state))["scene"], "Loader") << "the terms are asked again";
  bool setAside = false;
  for (const auto& entry : fs::directory_iterator(_dir / "data"))
    setAside = setAside || entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0;
  EXPECT_TRUE(setAside) << "the damaged file is kept beside the new one";
}

TEST_F(TownTest, ScreenshotsShowTheClosedGateAtTheStartAndTheOpenedDistrictAfterwards) {
  // A fresh start: terms accepted, the start popup closed, the character at the start point.
  app_test::Png start = Shoot(Script("accept_and_start.json"));
  ASSERT_EQ(start.width, 540);
  // The top of the screen between the coin counter and the district progress panel.
  const int top[4] = {370, 1800, 600, 1920};
  EXPECT_GT(start.ShareNear(top[0], top[1], top[2], top[3], kGate[0], kGate[1], kGate[2], 30), 0.03)
      << "the gate into district 2 stands at the far end";
  EXPECT_LT(start.ShareNear(top[0], top[1], top[2], top[3], kSquare[0], kSquare[1], kSquare[2], 20), 0.02);
  EXPECT_GT(start.ShareNear(0, 600, 1080, 1400, 0x9B, 0xE2, 0x7A, 30), 0.3) << "grass around the start";
  EXPECT_GT(start.ShareNear(60, 1790, 150, 1860, 0xFF, 0xC9, 0x3C, 30), 0.3) << "the coin counter's coin, top left";

  // The bot plays until district 2 has opened; then the same view shows its square, no gate.
  ASSERT_EQ(Run("--headless --autoplay --seconds 150" + DataDir()), 0) << Output();
  ASSERT_NE(Output().find("bot: district 2 open"), std::string::npos) << Output();
  app_test::Png opened = Shoot(Script("tap_start.json"));
  ASSERT_EQ(opened.width, 540);
  EXPECT_LT(opened.ShareNear(top[0], top[1], top[2], top[3], kGate[0], kGate[1], kGate[2], 30), 0.005);
  EXPECT_GT(opened.ShareNear(top[0], 1840, top[2], top[3], kSquare[0], kSquare[1], kSquare[2], 20), 0.5)
      << "district 2's square has risen into view";
}

}  // namespace
