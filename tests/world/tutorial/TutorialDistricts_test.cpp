#include <gtest/gtest.h>

#include "platform/data/Json.h"
#include "platform/scene/SceneBuilder.h"
#include "world/WorldFixture.h"
#include "world/tutorial/Tutorial.h"

namespace {

using platform::Vec3;

// The small town with a tutorial whose completion is wired, as in the shipped town, to
// "Complete_Tutorial": a district opened while the tutorial is open completes it, on the real
// SQLite file.
class TutorialDistrictsTest : public world_test::WorldTest {
 protected:
  void AddTutorial() {
    const platform::Json data = platform::Json::parse(R"({ "name": "Tutorial", "components": [ { "type": "Tutorial" } ],
      "children": [ { "name": "OnDistrictOpened", "components": [ { "type": "CustomVoidListener",
        "_eventName": "Complete_Tutorial",
        "_callback": [ { "target": "Tutorial", "component": "Tutorial", "method": "Complete" } ] } ] } ] })");
    platform::SceneBuilder builder(engine(), "tutorial.json");
    platform::GameObject* root = builder.Build(data, nullptr, engine().activeScene(), false);
    builder.Finish([&](std::string_view path) { return engine().Find(path); });
    engine().WakeTree(root);
  }
  // Fills the hands at a pallet, serves stage 1's townsperson and walks through the entrance.
  void OpenStageTwo() {
    Character who = ServeStageOne();
    ASSERT_TRUE(Entrance(2)->GetIsEntranceAvailable());
    WalkTo(who, Vec3(0, 0.5f, 11.4f));
  }
};

TEST_F(TutorialDistrictsTest, OpeningADistrictWhileTheTutorialIsOpenCompletesItForLaterRuns) {
  Load();
  AddTutorial();
  ASSERT_FALSE(world::Tutorial::Completed());
  OpenStageTwo();
  EXPECT_EQ(events, (std::vector<std::string>{"Stage_Unlocked_2", "Complete_Tutorial"}));
  EXPECT_TRUE(world::Tutorial::Completed());

  Restart();
  EXPECT_EQ(platform::Prefs::GetInt("tutorial.State", 0), 1) << "stored in the preferences file";
  EXPECT_TRUE(world::Tutorial::Completed());
}

}  // namespace
