#include <gtest/gtest.h>

#include <string>

#include "app/RunFixture.h"
#include "platform/data/Json.h"

namespace {

using platform::Json;

// The whole shipped town played by the bot from an empty data folder to its end, then a later
// run over what it saved.
class TownFinaleTest : public app_test::RunTest {
 protected:
  // Every object named `name` in a state dump, counted.
  static int CountNamed(const Json& dump, const std::string& name) {
    int count = 0;
    auto walk = [&](auto&& self, const Json& object) -> void {
      if (object["name"] == name) ++count;
      if (object.contains("children"))
        for (const auto& child : object["children"]) self(self, child);
    };
    for (const auto& o : dump["objects"]) walk(walk, o);
    return count;
  }
  // The object named `name` in a state dump, or null.
  static const Json* Named(const Json& dump, const std::string& name) {
    const Json* found = nullptr;
    auto walk = [&](auto&& self, const Json& object) -> void {
      if (!found && object["name"] == name) found = &object;
      if (object.contains("children"))
        for (const auto& child : object["children"]) self(self, child);
    };
    for (const auto& o : dump["objects"]) walk(walk, o);
    return found;
  }
  static const Json* Component(const Json& object, const std::string& type) {
    for (const auto& c : object["components"])
      if (c["type"] == type) return &c;
    return nullptr;
  }
};

const char* const kHouses[] = {"House2",      "BuiltHouse2", "House3",      "BuiltHouse3", "House4",
                               "BuiltHouse4", "House5",      "BuiltHouse5", "House6",      "BuiltHouse6"};
constexpr int kLastDistrict = 6;

// Within an hour of play the bot opens every district, buys every house and builds every
// site: the town completes once (the popup shows and the bot closes it) and is stored as
// complete. The next start shows the finished town: every district up, every house standing, the
// sign in the last district up, no popup and no second celebration, and the coins kept.
TEST_F(TownFinaleTest, TheBotFinishesTheTownWithinAnHourAndALaterRunShowsItFinished) {
  ASSERT_EQ(Run("--headless --autoplay --seconds 3600 --clock 2026-12-25T10:00:00" + DataDir()), 0) << Output();
  const std::string out = Output();
  ASSERT_NE(out.find("the town is complete"), std::string::npos)
      << out.substr(out.size() > 4000 ? out.size() - 4000 : 0);
  EXPECT_EQ(out.find("the town is complete"), out.rfind("the town is complete")) << "completed once";
  EXPECT_NE(out.find("bot: closed the town complete popup"), std::string::npos);
  EXPECT_NE(out.find("bot: district " + std::to_string(kLastDistrict) + " open"), std::string::npos);
  ASSERT_TRUE(Stored("Town.Completed"));
  EXPECT_EQ(Stored("Town.Completed")->intValue, 1);
  for (const char* house : kHouses) EXPECT_TRUE(Stored(std::string(house) + "_completed")) << house;
  const auto coins = Stored("Currency.Coins");
  ASSERT_TRUE(coins);

  const auto state = _dir / "state.json";
  ASSERT_EQ(Run("--headless --seconds 10 --state-out " + state.string() + DataDir()), 0) << Output();
  EXPECT_EQ(Output().find("the town is complete"), std::string::npos) << "no second celebration";
  const Json dump = Json::parse(Read(state));
  EXPECT_EQ(CountNamed(dump, "TownCompletePopup"), 0);
  for (int id = 2; id <= kLastDistrict; ++id) {
    const Json* district = Named(dump, "District" + std::to_string(id));
    ASSERT_NE(district, nullptr) << id;
    EXPECT_EQ((*Component(*district, "LevelStage"))["isUnlocked"], true) << id;
  }
  for (const char* house : kHouses) {
    const Json* object = Named(dump, house);
    ASSERT_NE(object, nullptr) << house;
    EXPECT_EQ((*Component(*object, "House"))["isLocked"], false) << house;
  }
  const Json* sign = Named(dump, "TownCompleteSign");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ((*sign)["active"], true);
  EXPECT_EQ((*Component(*Named(dump, "Finale"), "TownCompletion"))["_completed"], true);
  EXPECT_EQ(Stored("Currency.Coins")->intValue, coins->intValue) << "nobody pays a welcome again";
  EXPECT_EQ(Stored("Town.Completed")->intValue, 1);
}

}  // namespace
