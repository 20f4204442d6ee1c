#include <gtest/gtest.h>

#include <string>

#include "app/RunFixture.h"
#include "platform/data/Json.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;

// The shipped game's first start and the ones after it, run by the real program over one data
// folder: the tutorial popup and the tutorial's gate across the start area, then the start popup.
class TutorialRunTest : public app_test::RunTest {
 protected:
  Json RunAndDump(const std::string& args) {
    const fs::path state = _dir / "state.json";
    fs::remove(state);
    EXPECT_EQ(Run("--headless " + args + " --data-dir " + (_dir / "data").string() + " --state-out " + state.string()),
              0)
        << Output();
    return Json::parse(Read(state));
  }
  // The live object whose path ends with `suffix`, or null.
  static const Json* Object(const Json& dump, const std::string& suffix) {
    const Json* found = nullptr;
    auto walk = [&](auto&& self, const Json& object) -> void {
      const std::string path = object["path"];
      if (!found && path.size() >= suffix.size() &&
          path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        found = &object;
      if (object.contains("children"))
        for (const auto& child : object["children"]) self(self, child);
    };
    for (const auto& o : dump["objects"]) walk(walk, o);
    return found;
  }
  static const Json* Component(const Json& dump, const std::string& suffix, const std::string& type) {
    const Json* object = Object(dump, suffix);
    if (!object) return nullptr;
    for (const auto& c : (*object)["components"])
      if (c["type"] == type) return &c;
    return nullptr;
  }
  static bool Active(const Json& dump, const std::string& suffix) {
    const Json* object = Object(dump, suffix);
    EXPECT_NE(object, nullptr) << suffix;
    return object && (*object)["active"] == true;
  }
  static std::string Script(const char* name) {
    return " --touch-script " + std::string(PT_TEST_DATA_DIR) + "/touch/" + name;
  }
};

TEST_F(TutorialRunTest, AFreshInstallRunsTheTutorialAndLaterStartsShowTheStartPopup) {
  // The terms accepted at 1 s; at 2.5 s the game scene waits on the tutorial popup, the gate shut.
  Json dump = RunAndDump("--seconds 2.5" + Script("first_run.json"));
  EXPECT_NE(Object(dump, "TutorialPopup"), nullptr);
  EXPECT_EQ(Object(dump, "StartGamePopup"), nullptr);
  ASSERT_NE(Component(dump, "District1/Tutorial", "Tutorial"), nullptr);
  EXPECT_EQ((*Component(dump, "District1/Tutorial", "Tutorial"))["IsStarted"], true);
  EXPECT_EQ((*Component(dump, "District1/TutorialGate", "MonoUnlock"))["IsLockedInternal"], true);
  EXPECT_TRUE(Active(dump, "TutorialGate/Barrier"));
  EXPECT_FALSE(Active(dump, "District1/Npc1Arrow"));
  EXPECT_FALSE(Stored("tutorial.State"));

  // The bot fills its hands at the tutorial pallet: the gate opens, the arrow points at the first
  // townsperson, the tutorial is stored as completed and the first delivery follows soon.
  dump = RunAndDump("--autoplay --seconds 15");
  const std::string out = Output();
  const std::size_t tutorial = out.find("bot: collected 5 (collect for the tutorial)");
  ASSERT_NE(tutorial, std::string::npos) << out;
  EXPECT_NE(out.find("bot: delivered", tutorial), std::string::npos) << "delivered within 15 s: " << out;
  EXPECT_FALSE(Active(dump, "TutorialGate/Barrier"));
  EXPECT_TRUE(Active(dump, "District1/Npc1Arrow"));
  EXPECT_EQ((*Component(dump, "District1/Tutorial", "Tutorial"))["IsStarted"], false);
  auto state = Stored("tutorial.State");
  ASSERT_TRUE(state);
  EXPECT_EQ(state->kind, platform::PrefKind::Int);
  EXPECT_EQ(state->intValue, 1);

  // The next start offers the start popup; the tutorial stays ended and its gate open.
  dump = RunAndDump("--seconds 2");
  EXPECT_NE(Object(dump, "StartGamePopup"), nullptr);
  EXPECT_EQ(Object(dump, "TutorialPopup"), nullptr);
  EXPECT_EQ((*Component(dump, "District1/Tutorial", "Tutorial"))["IsStarted"], false);
  EXPECT_EQ((*Component(dump, "District1/TutorialGate", "MonoUnlock"))["IsLockedInternal"], false);
  EXPECT_FALSE(Active(dump, "TutorialGate/Barrier"));
  EXPECT_FALSE(Active(dump, "District1/Npc1Arrow")) << "pointed out once, in the tutorial";
}

TEST_F(TutorialRunTest, LevelProgressSavedDuringPlayIsShownAgainAfterARestart) {
  Json dump = RunAndDump("--autoplay --seconds 30");
  const Json* progression = Component(dump, "/WorldLogic", "LevelStepProgression");
  ASSERT_NE(progression, nullptr);
  const float reached = (*progression)["CurrentProgress"].get<float>();
  auto saved = Stored("LevelProgress");
  ASSERT_TRUE(saved) << Output();
  EXPECT_EQ(saved->kind, platform::PrefKind::Float);
  EXPECT_GT(saved->floatValue, 0.f) << "deliveries towards district 2 were saved during play";
  EXPECT_LE(saved->floatValue, reached) << "saved every few seconds, never ahead of play";

  // The next run shows the progress reached, and keeps the stored best.
  dump = RunAndDump("--seconds 3");
  progression = Component(dump, "/WorldLogic", "LevelStepProgression");
  ASSERT_NE(progression, nullptr);
  EXPECT_FLOAT_EQ((*progression)["CurrentProgress"].get<float>(), reached);
  EXPECT_GE(Stored("LevelProgress")->floatValue, saved->floatValue);
}

// A damaged level index in the saved progress: the game still starts (the first level, one
// warning) and the stored value is left for the game to write.
TEST_F(TutorialRunTest, AStoredLevelIndexBelowZeroStillStartsTheGame) {
  {
    auto store = platform::SqlitePrefs::Open(_dir / "data");
    platform::PrefValue damaged;
    damaged.kind = platform::PrefKind::Int;
    damaged.intValue = -2;
    const platform::PrefChange change{"LevelIndex", &damaged};
    ASSERT_TRUE(store->Commit(false, {&change, 1}));
  }
  const Json dump = RunAndDump("--autoplay --seconds 6");
  const std::string out = Output();
  EXPECT_NE(out.find("bot: started the game"), std::string::npos) << out;
  EXPECT_NE(out.find("[warning] saved progress: \"LevelIndex\" is -2, before the first level; playing from level 0"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
  EXPECT_NE(Object(dump, "District1/Tutorial"), nullptr) << "the town was built";
  EXPECT_EQ(Stored("LevelIndex")->intValue, -2);
}

}  // namespace
