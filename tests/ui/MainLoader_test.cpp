/*
 * Runs MainLoader frame by frame until the game scene is active and collects the percent texts it
 * shows on the way. The loader and MainHandler keep static state, so the fixture resets both
 * before and after the test.
 */
#include "ui/MainLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/session/MainHandler.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "support/SceneFixture.h"

namespace {

class MainLoaderTest : public testing_support::SceneTest {
 protected:
  MainLoaderTest() { ResetOwnStatics(); }
  ~MainLoaderTest() override { ResetOwnStatics(); }
  static void ResetOwnStatics() {
    ui::MainLoader::ResetStatics();
    foundation::MainHandler::ResetStatics();
  }
};

// With the terms accepted, the loader goes straight to the game scene ("Town" in the test
// config), showing the progress while it loads.
TEST_F(MainLoaderTest, AcceptedTermsLoadTheGameSceneWithProgress) {
  platform::Prefs::SetInt("LicenseAccept", 1);
  auto* go = engine().CreateGameObject("Loader");
  auto* loader = go->AddComponent<ui::MainLoader>();
  auto* bar = go->AddComponent<platform::Image>();
  auto* text = engine().CreateGameObject("Percent")->AddComponent<platform::Text>();
  loader->fillBar = platform::Ref<platform::Image>(bar);
  loader->percents.emplace_back(text);
  bar->fillAmount = 0.f;

  std::vector<std::string> shown;
  // The limit of 200 frames ends the loop if the scene never arrives, and the check below it then
  // fails instead of hanging.
  for (int i = 0; i < 200 && platform::SceneManager::ActiveSceneName() != "Town"; ++i) {
    Frames(1);
    // Once the loader is gone its label may be gone as well, so the text is read only while an
    // instance exists.
    if (ui::MainLoader::Instance()) shown.push_back(text->text);
  }
  EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "Town");
  // With nothing collected the loop below would pass without checking anything.
  ASSERT_FALSE(shown.empty());
  for (const std::string& s : shown) EXPECT_EQ(s.back(), '%') << s;
}

}  // namespace
