/*
 * Checks how the level manager picks, stores and builds levels, using the real test content. The
 * manager works through static state, so the fixture resets it around each test. Lookups of
 * indices and prefabs need no scene; tests that restart, generate or track levels first call
 * MakeManager, which puts a generator and the manager on one object. Progress lives in Prefs under
 * "LevelIndex" and "RealLevelIndex", so tests seed and read those keys directly to see what was
 * stored apart from what the manager reports.
 */
#include "foundation/levels/LevelManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "foundation/levels/LevelExtensions.h"
#include "foundation/levels/SimpleLevelGenerator.h"
#include "foundation/prefs/GlobalParameters.h"
#include "foundation/prefs/PlayerStats.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSettings.h"
#include "support/SceneFixture.h"

using foundation::LevelDataBase;
using foundation::LevelManager;
using platform::Prefs;

namespace {

// The tests compare the result by pointer, which relies on Load giving the same object each time
// it is asked for the same path.
LevelDataBase* Level(const char* name) {
  return platform::Resources::Load<LevelDataBase>(std::string("Assets/Levels/") + name);
}

// The test content's levels: two tutorial levels, three main levels.
class LevelManagerTest : public testing_support::SceneTest {
 protected:
  // The statics are reset on both sides, so neither an earlier suite's state nor this test's own
  // reaches the next one.
  LevelManagerTest() { LevelManager::ResetStatics(); }
  ~LevelManagerTest() override { LevelManager::ResetStatics(); }

  // Returns the generator, not the manager: the manager can be reached through its static
  // functions and Instance(), while the built level can be read only from the generator.
  foundation::SimpleLevelGenerator* MakeManager() {
    auto* go = engine().CreateGameObject("Levels");
    auto* root = engine().CreateGameObject("LevelRoot");
    auto* generator = go->AddComponent<foundation::SimpleLevelGenerator>();
    generator->SetRoot(root->transform());
    auto* manager = go->AddComponent<LevelManager>();
    manager->Generators.push_back(platform::Ref<foundation::LevelGeneratorBase>(generator));
    return generator;
  }
};

TEST_F(LevelManagerTest, FirstRunStartsAtTheFirstTutorialLevel) {
  EXPECT_EQ(LevelManager::LevelIndex(), 0);
  EXPECT_EQ(LevelManager::LastOpenedLevelIndex(), 0);
  EXPECT_EQ(LevelManager::LastLevelPrefab(), Level("Tutorial0"));
  // Asking which level comes next does not open it: there is no current data until a level has
  // been generated.
  EXPECT_EQ(LevelManager::CurrentLevelData(), nullptr);
}

// A stored index below 0 names no level: the first level is played with one warning per key, and
// the stored text stays until the game writes the key. Past the list, the index wraps as usual.
TEST_F(LevelManagerTest, StoredIndicesBelowZeroPlayTheFirstLevelAndAreKeptUntilWritten) {
  struct Case {
    const char* key;
    int stored;
  };
  for (const Case& c : {Case{"LevelIndex", -3}, Case{"RealLevelIndex", -1}}) {
    SCOPED_TRACE(c.key);
    LevelManager::ResetStatics();
    log.Clear();
    // Without this the second round would still find the keys that UnlockNextLevel wrote in the
    // first, and the index under test would not be the only one stored.
    Prefs::DeleteAll();
    Prefs::SetInt(c.key, c.stored);
    MakeManager();
    // Restarting twice makes the manager deal with the bad value more than once, so the count of 1
    // below proves that the warning is not repeated.
    LevelManager::Restart();
    LevelManager::Restart();
    EXPECT_EQ(LevelManager::LevelIndex(), 0);
    EXPECT_EQ(LevelManager::LastOpenedLevelIndex(), 0);
    EXPECT_EQ(LevelManager::CurrentLevelIndex(), 0);
    EXPECT_EQ(LevelManager::CurrentLevelData(), Level("Tutorial0"));
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Warning, std::string("\"") + c.key + "\" is " + std::to_string(c.stored)));
    EXPECT_EQ(Prefs::GetInt(c.key), c.stored) << "reading does not rewrite it";
    // Counting goes on from the level played, 0, and not from the stored number: -3 becomes 1, not
    // -2.
    LevelManager::UnlockNextLevel();
    EXPECT_EQ(Prefs::GetInt(c.key), 1) << "the next level writes it from the level played";
  }
  LevelManager::ResetStatics();
  // The index is 123. Taking off the 2 tutorial levels leaves 121, and 121 % 3 is 1, which is
  // Main1.
  Prefs::SetInt("LevelIndex", 2 + 3 * 40 + 1);
  EXPECT_EQ(LevelManager::LastLevelPrefab(), Level("Main1"));
}

TEST_F(LevelManagerTest, UnlocksWalkTheTutorialThenLoopTheMainLevels) {
  std::vector<int> notified;
  // The listener hears one value more than there are unlocks. The fifth unlock reaches 5, one past
  // the last of the 2 + 3 levels, and is announced as 5 and then as the wrapped 2, so a listener
  // has to cope with an index beyond the list.
  LevelManager::LevelIndexChanged().AddListener([&](int i) { notified.push_back(i); });
  std::vector<int> indices, real;
  for (int i = 0; i < 5; ++i) {
    LevelManager::UnlockNextLevel();
    indices.push_back(LevelManager::LevelIndex());
    real.push_back(Prefs::GetInt("RealLevelIndex"));
  }
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 4, 2}));
  // "RealLevelIndex" does not wrap: it reads 5 where "LevelIndex" is back at 2, so it still tells
  // how far the player has come.
  EXPECT_EQ(real, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(notified, (std::vector<int>{1, 2, 3, 4, 5, 2}));
  EXPECT_EQ(Prefs::GetInt("LevelIndex"), 2);
  EXPECT_EQ(LevelManager::LastLevelPrefab(), Level("Main0"));
}

TEST_F(LevelManagerTest, LevelDataByIndex) {
  struct Case {
    int index;
    const char* next;
  };
  // The next index wraps into the main levels only. From 4 comes 5, and (5 - 2) % 3 is 0, so
  // Main0; from 10 comes 11, and (11 - 2) % 3 is 0 again.
  for (Case c : {Case{0, "Tutorial1"}, Case{1, "Main0"}, Case{3, "Main2"}, Case{4, "Main0"}, Case{10, "Main0"}})
    EXPECT_EQ(LevelManager::NextLevelPrefab(c.index), Level(c.next)) << c.index;
  EXPECT_EQ(LevelManager::PreviewLevelPrefab(1), Level("Tutorial0"));
  // Looking back does not wrap as looking ahead does: nothing comes before level 0, so the call
  // throws.
  EXPECT_THROW(LevelManager::PreviewLevelPrefab(0), std::out_of_range);
}

TEST_F(LevelManagerTest, EmptyMainListIsAClearError) {
  foundation::LevelsConfig config;
  // Index 0 would find this tutorial level, yet the lookup must still fail, so an empty main list
  // is an error even before the player gets there.
  config.Tutorial.emplace_back(Level("Tutorial0"));
  LevelManager::UseConfig(&config);
  try {
    LevelManager::LastLevelPrefab();
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Main level list is empty"), std::string::npos) << e.what();
  }
  // The manager was given a pointer to a local, so it has to let go of it before the test returns.
  LevelManager::UseConfig(nullptr);
}

TEST_F(LevelManagerTest, RestartRebuildsInPlaceAndNextLevelAdvances) {
  auto* generator = MakeManager();
  int loaded = 0;
  LevelManager::LevelLoaded().AddListener([&] { ++loaded; });
  Frames(1);

  LevelManager::Restart();
  Frames(1);
  ASSERT_NE(generator->level(), nullptr);
  // rfind with position 0 is a prefix test, so the built object may carry something after the
  // level's name.
  EXPECT_EQ(generator->level()->name.rfind("Tutorial0", 0), 0u) << generator->level()->name;
  platform::GameObject* first = generator->level();

  LevelManager::Restart();
  Frames(1);
  EXPECT_EQ(LevelManager::LevelIndex(), 0);
  EXPECT_EQ(LevelManager::LastOpenedLevelIndex(), 0);
  EXPECT_NE(generator->level(), nullptr);
  // Restart keeps both indices but must build a new object, not hand back the old one.
  EXPECT_NE(generator->level(), first);

  LevelManager::NextLevel();
  Frames(1);
  EXPECT_EQ(LevelManager::LevelIndex(), 1);
  EXPECT_EQ(LevelManager::LastOpenedLevelIndex(), 1);
  EXPECT_EQ(LevelManager::CurrentLevelIndex(), 1);
  EXPECT_EQ(LevelManager::CurrentLevelData(), Level("Tutorial1"));
  // Both levels are in the tutorial, yet 0 gives false here, so the call must not be read as
  // "index below the number of tutorial levels".
  EXPECT_FALSE(LevelManager::IsTutorialLevelIndex(0));
  EXPECT_TRUE(LevelManager::IsTutorialLevelIndex(1));
  // Two restarts and one NextLevel. The listener was added before the first frame, so this also
  // shows that the manager's start loads nothing by itself.
  EXPECT_EQ(loaded, 3);
  // Three levels were built under this root; one child left means that each build removed the
  // level before it.
  EXPECT_EQ(engine().Find("LevelRoot")->transform()->children().size(), 1u);
}

TEST_F(LevelManagerTest, ExtensionsApplyWithTheLevelAndClearWithTheNext) {
  auto* generator = MakeManager();
  Frames(1);
  // Read before any level is generated, because Main0 overwrites the static value.
  const platform::Color defaultSky = platform::RenderSettings::skyColor;
  LevelManager::Generate(Level("Main0"));
  Frames(1);
  EXPECT_EQ(platform::RenderSettings::skyColor, *platform::Color::FromHex("#FF9966")) << "the level's sky";
  EXPECT_TRUE(platform::RenderSettings::fog);
  EXPECT_FLOAT_EQ(platform::RenderSettings::fogStartDistance, 10.f);
  EXPECT_FLOAT_EQ(platform::RenderSettings::fogEndDistance, 80.f);
  // The cast is unchecked, so this depends on the background being the second entry of Main0's
  // additions. Reordering that asset breaks the test.
  auto* background = static_cast<foundation::Background*>(Level("Main0")->AdditionsData[1].ExtensionData.get());
  ASSERT_NE(background->instance(), nullptr);
  // The background stands at the scene's root and not under the level, so destroying the level
  // object would not take it along. The check after Main1 shows that it is cleared all the same.
  EXPECT_EQ(background->instance()->transform()->parent(), nullptr);

  LevelManager::Generate(Level("Main1"));
  Frames(1);
  EXPECT_EQ(background->instance(), nullptr);
  EXPECT_EQ(platform::RenderSettings::skyColor, defaultSky) << "a level without a sky has the one from before";
  EXPECT_EQ(generator->level()->name.rfind("Main1", 0), 0u);
  // The fixture resets only the LevelManager, so the render settings changed here are put back by
  // hand.
  platform::RenderSettings::ResetStatics();
}

TEST_F(LevelManagerTest, WrongLevelKindStopsTheGeneration) {
  MakeManager();
  Frames(1);
  // Generated before the listener is added, so `loaded` counts only the attempt that fails.
  LevelManager::Generate(Level("Main1"));
  int loaded = 0;
  LevelManager::LevelLoaded().AddListener([&] { ++loaded; });
  try {
    LevelManager::Generate(Level("Bare"));
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    // The text says "this level has a different type" and is compared in full, so rewording the
    // message breaks the test.
    EXPECT_STREQ(e.what(), "этот уровень имеет другой тип");
  }
  EXPECT_EQ(loaded, 0);
  // The failed call leaves the earlier level as the current one.
  EXPECT_EQ(LevelManager::CurrentLevelData(), Level("Main1"));
}

TEST_F(LevelManagerTest, TrackingSeamFollowsEnabledState) {
  std::vector<int> begun;
  int ended = 0;
  // The hooks are set before MakeManager, because `begin` is called once the manager is running
  // and would otherwise be missed.
  LevelManager::VariableTracking().begin = [&](std::string_view key, int start) {
    EXPECT_EQ(key, "Level Passed");
    begun.push_back(start);
  };
  LevelManager::VariableTracking().end = [&](std::string_view) { ++ended; };
  // Stored first as well, since `begin` is handed the level index as its start value, here 3.
  Prefs::SetInt("LevelIndex", 3);
  MakeManager();
  Frames(1);
  LevelManager::Instance()->SetEnabled(false);
  EXPECT_EQ(begun, std::vector<int>{3});
  EXPECT_EQ(ended, 1);
}

TEST_F(LevelManagerTest, SavedCountersReadTheirDefaultsAndSurviveBadText) {
  EXPECT_EQ(foundation::PlayerStats::PlaysCount(), 0.0);
  EXPECT_EQ(foundation::GlobalParameters::DoubleLevelNumber(), 1.0);
  EXPECT_EQ(foundation::GlobalParameters::AttemptCount(), 0);
  foundation::PlayerStats::SetWinsCount(12);
  // Counters are kept as text, and a whole number is written without decimals.
  EXPECT_EQ(Prefs::GetString("WinsCount"), "12");
  EXPECT_EQ(foundation::PlayerStats::WinsCount(), 12.0);

  Prefs::SetString("PlaysCount", "lots");
  // Text that is no number reads as the default 0 and stays in the store; reading does not repair
  // it.
  EXPECT_EQ(foundation::PlayerStats::PlaysCount(), 0.0);
  EXPECT_EQ(Prefs::GetString("PlaysCount"), "lots");

  // A decimal comma is accepted when reading, so "7,0" is 7, while writing gives plain "8".
  Prefs::SetString("LEVELNUM", "7,0");
  EXPECT_EQ(foundation::GlobalParameters::DoubleLevelNumber(), 7.0);
  foundation::GlobalParameters::SetDoubleLevelNumber(8);
  EXPECT_EQ(Prefs::GetString("LEVELNUM"), "8");
}

}  // namespace
