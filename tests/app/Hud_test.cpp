#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/RunFixture.h"
#include "platform/data/Json.h"

namespace app_test {
namespace {

using platform::Json;

// The shipped game scene after the bot has played a while: every townsperson has exactly one
// screen-edge marker under the HUD's safe area, anchored at its marker point, and the wanted
// list shows the requests of district 1's townspeople as rows.
class HudTest : public RunTest {};

TEST_F(HudTest, EveryTownspersonHasOneMarkerAndTheWantedListHasRows) {
  const fs::path state = _dir / "state.json";
  ASSERT_EQ(Run("--headless --autoplay --seconds 14 --reset-progress --data-dir " + (_dir / "data").string() +
                " --state-out " + state.string()),
            0)
      << Output();
  const Json dump = Json::parse(Read(state));
  std::map<std::string, int> markersPerAnchor;
  int units = 0;
  int rows = 0;
  auto walk = [&](auto&& self, const Json& object, const std::string& parent) -> void {
    const std::string path =
        parent.empty() ? object["name"].get<std::string>() : parent + "/" + object["name"].get<std::string>();
    if (object["tag"] == "ReceiverUnit") ++units;
    for (const Json& c : object["components"]) {
      if (c["type"] == "GuiMarker" && parent == "Canvas/Hud/SafeArea") ++markersPerAnchor[c["anchorTrans"]["ref"]];
      if (c["type"] == "GuiLevelResourceInfo" && parent == "Canvas/Hud/WantedList") ++rows;
    }
    for (const Json& child : object["children"]) self(self, child, path);
  };
  for (const Json& root : dump["objects"]) walk(walk, root, "");

  ASSERT_GT(units, 0);
  EXPECT_EQ(static_cast<int>(markersPerAnchor.size()), units);
  for (const auto& [anchor, count] : markersPerAnchor) {
    EXPECT_EQ(count, 1) << anchor;
    EXPECT_TRUE(anchor.ends_with("/MarkerAnchor")) << anchor;
  }
  EXPECT_GE(rows, 1) << "district 1's townspeople want something by now";
}

}  // namespace
}  // namespace app_test
