/*
 * Checks that a configuration is found under its type's name, shared between requesters, and keeps
 * its member defaults for fields its asset omits. The fixture adds a switch to a second content
 * directory and a helper that turns a failed lookup into text, so the failure cases can compare
 * whole messages. Other cases go on to the consumers of these objects: startup hooks that take
 * over the frame rate and logging switch, and a shadow component whose transform is compared with
 * hand-computed numbers after one frame.
 */
#include <gtest/gtest.h>

#include "foundation/config/ConfigHandler.h"
#include "foundation/config/LoggingConfig.h"
#include "foundation/shadow/FakeShadow.h"
#include "foundation/startup/App.h"
#include "foundation/startup/Logging.h"
#include "platform/app/Application.h"
#include "platform/data/Resources.h"
#include "support/SceneFixture.h"

using foundation::ApplicationConfig;
using foundation::ConfigHandler;
using foundation::GameConfig;
using foundation::ObjectConfig;

namespace {

class ConfigTest : public testing_support::SceneTest {
 protected:
  // Call this before requesting the type under test. A successful lookup keeps returning the same
  // object, so a later switch could go unnoticed.
  void UseForeignContent() { platform::Resources::SetContentRoot(std::string(PT_TEST_DATA_DIR) + "/foreign"); }
  // Turns the outcome of f into text so that tests can compare the exact message. Exceptions
  // outside the std::runtime_error family are not caught and fail the test, while a normal return
  // yields "no error", which matches none of the expected messages.
  static std::string LookupError(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(ConfigTest, SameObjectForEveryRequestAndChangesAreShared) {
  GameConfig* a = ConfigHandler::Game();
  GameConfig* b = ObjectConfig::GetConfig<GameConfig>();
  ASSERT_EQ(a, b);
  EXPECT_EQ(a->SceneNames.Loader, "Small");
  EXPECT_FLOAT_EQ(a->Delays.AfterWin, 1.5f);
  EXPECT_FLOAT_EQ(a->Delays.AfterLose, 3.f);  // absent from the file: the default
  // Nine differs from the default of 3, so the next lookup can show it only if it returns this
  // very object and not a freshly loaded one.
  a->Delays.AfterLose = 9.f;
  EXPECT_FLOAT_EQ(ConfigHandler::Game()->Delays.AfterLose, 9.f);
}

TEST_F(ConfigTest, FreshConfigurationsHaveTheirDefaults) {
  // Built directly, without a lookup, so the values come from the class itself: AfterWin is 3 here
  // but 1.5 once the asset has been applied.
  GameConfig game;
  EXPECT_FLOAT_EQ(game.Delays.AfterWin, 3.f);
  EXPECT_FLOAT_EQ(game.Delays.AfterLose, 3.f);
  EXPECT_FLOAT_EQ(game.Control.sensetivity, 1.f);
  EXPECT_EQ(game.Control.type, foundation::ControlType::Taps);
  EXPECT_EQ(ApplicationConfig().TargetFrameRate, 60);
  EXPECT_TRUE(foundation::LoggingConfig().Enabled);
  EXPECT_EQ(foundation::EmojyConfig().stackSize, 3);
  EXPECT_FLOAT_EQ(foundation::FakeShadowConfig().YOffset, 0.1f);
}

TEST_F(ConfigTest, MissingAssetFailsEveryTimeWithTheLookupMessage) {
  EXPECT_EQ(LookupError([] { ConfigHandler::Emojy(); }), "Имя конфига foundation.EmojyConfig занято не конфигом!");
  // The repeat matters: a failed first request must not leave anything behind that lets the second
  // one succeed or changes its message.
  EXPECT_EQ(LookupError([] { ConfigHandler::Emojy(); }), "Имя конфига foundation.EmojyConfig занято не конфигом!");
}

TEST_F(ConfigTest, AssetOfAnotherKindFailsAndIsNotCached) {
  ExpectErrors();
  UseForeignContent();
  // A configuration of another class under ApplicationConfig's name, and an event under GameConfig's.
  EXPECT_EQ(LookupError([] { ConfigHandler::App(); }), "Имя конфига foundation.ApplicationConfig занято не конфигом!");
  EXPECT_EQ(LookupError([] { ConfigHandler::App(); }), "Имя конфига foundation.ApplicationConfig занято не конфигом!");
  EXPECT_EQ(LookupError([] { ConfigHandler::Game(); }), "Имя конфига foundation.GameConfig занято не конфигом!");
  // A broken field: the load error names the file and field, and the lookup fails.
  EXPECT_EQ(LookupError([] { ObjectConfig::GetConfig<foundation::LoggingConfig>(); }),
            "Имя конфига foundation.LoggingConfig занято не конфигом!");
  // The exception carries just the general lookup message, so the log is the place where the
  // broken field can be identified.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "LoggingConfig.json: Enabled: expected true or false"));
  // Once the right asset is there, the next request finds it.
  platform::Resources::Clear();
  platform::Resources::SetContentRoot(testing_support::TestContentDir());
  // This lookup failed twice above, so getting 30 proves that the failure was not remembered.
  EXPECT_EQ(ConfigHandler::App()->TargetFrameRate, 30);
}

TEST_F(ConfigTest, StartupHooksSetFrameRateAndLoggingSwitch) {
  platform::StartupHooks::RunAll();
  // The class default is 60, so 30 shows that the hook took its value from the loaded asset.
  EXPECT_EQ(platform::Application::targetFrameRate(), 30);
  // Flipped on the shared object after startup, without running the hooks again, so logging has to
  // notice the change by itself. The switch silences errors too, hence zero records below.
  ObjectConfig::GetConfig<foundation::LoggingConfig>()->Enabled = false;
  foundation::Logging::LogError("hidden");
  foundation::Logging::Log("never");
  foundation::Logging::LogInfo("never");
  EXPECT_EQ(log.Records().size(), 0u);
  ObjectConfig::GetConfig<foundation::LoggingConfig>()->Enabled = true;
  foundation::Logging::LogError("shown");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "shown"));
  ExpectErrors();
}

TEST_F(ConfigTest, LogErrorBeforeInitCountsAsEnabled) {
  ExpectErrors();
  // No startup hook is run by this test, so errors must get through without the switch having been
  // set up.
  foundation::Logging::LogError("early");
  foundation::DialogException::ShowError("dialog");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "early"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "dialog"));
}

TEST_F(ConfigTest, BlobShadowFollowsParentFlatAndShrinksWithHeight) {
  platform::GameObject* body = engine().CreateGameObject("Body");
  body->transform()->SetPosition(platform::Vec3(3, 2, 1));
  // The parent is turned by 45 degrees so that a yaw of 0 on the child proves the rotation is not
  // inherited.
  body->transform()->SetRotation(platform::QuatFromEuler(platform::Vec3(0, 45, 0)));
  platform::GameObject* shadow = engine().CreateGameObject("Shadow", body->transform());
  // Starting from 2 instead of 1 shows that the height factor multiplies the original scale: 2 *
  // (1 - 0.2375) = 1.525.
  shadow->transform()->SetLocalScale(platform::Vec3(2, 2, 2));
  shadow->AddComponent<foundation::FakeShadow>();
  Frames(1);
  const platform::Vec3 p = shadow->transform()->position();
  EXPECT_NEAR(p.x, 3.f, 1e-4f);
  // The parent's height of 2 plus the default YOffset of 0.1.
  EXPECT_NEAR(p.y, 2.1f, 1e-4f);
  EXPECT_NEAR(p.z, 1.f, 1e-4f);
  EXPECT_NEAR(shadow->transform()->eulerAngles().y, 0.f, 1e-3f);
  // Height |2 - 0.1| = 1.9 on a line from (0, 1) to (4, 0.5): 1 - 0.125 * 1.9.
  EXPECT_NEAR(shadow->transform()->localScale().x, 2.f * (1.f - 0.125f * 1.9f), 1e-4f);
}

}  // namespace
