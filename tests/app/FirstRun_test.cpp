#include <gtest/gtest.h>

#include <string>

#include "app/RunFixture.h"
#include "platform/data/Json.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;

// The first minutes of the real game: the loader, the terms, the game scene and its start popup.
class FirstRunTest : public app_test::RunTest {
 protected:
  Json RunAndDump(const std::string& args) {
    const fs::path state = _dir / "state.json";
    fs::remove(state);
    EXPECT_EQ(Run("--headless " + args + DataDir() + " --state-out " + state.string()), 0) << Output();
    return Json::parse(Read(state));
  }

  // The serialised fields of the first live component of `type` in the dump, or null.
  static const Json* FindComponent(const Json& dump, const std::string& type) {
    const Json* found = nullptr;
    auto walk = [&](auto&& self, const Json& object) -> void {
      for (const auto& c : object["components"])
        if (!found && c["type"] == type) found = &c;
      if (object.contains("children"))
        for (const auto& child : object["children"]) self(self, child);
    };
    for (const auto& o : dump["objects"]) walk(walk, o);
    return found;
  }

  static std::string Script(const char* name) { return std::string(PT_TEST_DATA_DIR) + "/touch/" + name; }
};

TEST_F(FirstRunTest, TermsOnceThenTheGameStartsOnTheFirstJoystickTouch) {
  // Nobody taps: the loader waits on the terms and nothing is stored.
  Json dump = RunAndDump("--seconds 1");
  EXPECT_EQ(dump["scene"], "Loader");
  EXPECT_NE(FindComponent(dump, "LicensePopup"), nullptr) << "the terms popup is shown";
  EXPECT_FALSE(Stored("LicenseAccept"));

  // Accept at t = 1 s, then touch the joystick at t = 3 s in the game scene.
  dump = RunAndDump("--seconds 5 --touch-script " + Script("first_run.json"));
  auto accepted = Stored("LicenseAccept");
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->kind, platform::PrefKind::Int);
  EXPECT_EQ(accepted->intValue, 1);
  EXPECT_EQ(dump["scene"], "Game");
  const Json* states = FindComponent(dump, "GameStateHandler");
  ASSERT_NE(states, nullptr);
  EXPECT_EQ((*states)["IsStarted"], true) << "the joystick touch closed the start popup and started the game";
  EXPECT_EQ(FindComponent(dump, "TutorialPopup"), nullptr);
  EXPECT_EQ((*FindComponent(dump, "FloatingJoystick"))["_isFirstOpen"], true);

  // A second run skips the terms and waits in the game scene on its start popup.
  dump = RunAndDump("--seconds 2");
  EXPECT_EQ(dump["scene"], "Game");
  EXPECT_EQ(FindComponent(dump, "LicensePopup"), nullptr);
  EXPECT_NE(FindComponent(dump, "TutorialPopup"), nullptr) << "the tutorial is not completed yet";
  EXPECT_EQ((*FindComponent(dump, "GameStateHandler"))["IsStarted"], false);
}

// The object named `name` among the dump's roots, or null.
const Json* FindRoot(const Json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

TEST_F(FirstRunTest, DraggingTheJoystickRightForOneSecondWalksFiveMetresAlongX) {
  // Accept, then hold the stick fully right from t = 3.1 s to 4.1 s (PlayerConfig: 5 m/s).
  Json dump = RunAndDump("--seconds 5 --touch-script " + Script("walk_right.json"));
  const Json* character = FindRoot(dump, "Player");
  ASSERT_NE(character, nullptr);
  const Json& pose = character->at("components")[0];
  ASSERT_EQ(pose["type"], "Transform");
  EXPECT_NEAR(pose["position"][0].get<double>(), 5.0, 0.1 + 1e-3) << "within one fixed step of 0.1 m";
  EXPECT_NEAR(pose["position"][2].get<double>(), 0.0, 0.02);
  EXPECT_NEAR(pose["rotation"][1].get<double>(), 90.0, 1.0) << "it faces +x";
}

// The game scene's floating joystick, from the real program's input path: after the start touch,
// a finger lands far from the base's rest point (180, 120), drags 150 px (one radius) right for
// one second and lifts; then a drag in the middle of the screen, above the bottom third.
TEST_F(FirstRunTest, TheJoystickComesToTheFingerAnywhereInTheBottomThird) {
  const auto background = [](const Json& dump) -> const Json& {
    const Json& joystick = FindRoot(dump, "Controls")->at("children")[0];
    EXPECT_EQ(joystick["name"], "Joystick");
    for (const auto& c : joystick["children"][0]["components"])
      if (c["type"] == "RectTransform") return c;
    return joystick;
  };
  Json dump = RunAndDump("--seconds 4.6 --touch-script " + Script("floating_joystick.json"));
  const Json& held = background(dump);
  EXPECT_EQ(held["worldPosition"][0], 180.0) << "the base is under the finger";
  EXPECT_EQ(held["worldPosition"][1], 120.0);
  EXPECT_EQ((*FindComponent(dump, "FloatingJoystick"))["_input"], Json::array({1.0, 0.0}))
      << "a drag of one radius from where the finger landed";

  dump = RunAndDump("--seconds 8 --touch-script " + Script("floating_joystick.json"));
  const Json& pose = FindRoot(dump, "Player")->at("components")[0];
  EXPECT_NEAR(pose["position"][0].get<double>(), 5.0, 0.1 + 1e-3) << "one second right at 5 m/s, nothing after";
  EXPECT_NEAR(pose["position"][2].get<double>(), 0.0, 0.02) << "the drag above the bottom third steered nothing";
  const Json& rest = background(dump);
  EXPECT_EQ(rest["anchoredPosition"], Json::array({0.0, 380.0})) << "back at rest after the release";
  EXPECT_EQ((*FindComponent(dump, "FloatingJoystick"))["_input"], Json::array({0.0, 0.0}));
}

TEST_F(FirstRunTest, AutoplayAcceptsTheTermsAndStartsTheGame) {
  Json dump = RunAndDump("--autoplay --seconds 5");
  EXPECT_NE(Output().find("bot: accepted the terms"), std::string::npos) << Output();
  EXPECT_NE(Output().find("bot: summary:"), std::string::npos) << Output();
  EXPECT_EQ(dump["scene"], "Game");
  EXPECT_EQ((*FindComponent(dump, "GameStateHandler"))["IsStarted"], true);
  EXPECT_EQ(Stored("LicenseAccept")->intValue, 1);
}

}  // namespace
