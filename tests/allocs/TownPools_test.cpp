// The object pool sized from the content: the shipped town played by the bot headless, as
// `parcel-town --headless --autoplay` plays it, trips Home (a town built anew) included.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "foundation/config/GameConfig.h"
#include "loot/ItemsConfig.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/data/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "spawning/Spawner.h"
#include "support/SceneFixture.h"

namespace {

namespace fs = std::filesystem;

// Pallets reserve the items they hold and hand out and sale points the coins of their sales
// (`_prewarm` in their templates; pallets of one item kind add up): once the town has made its
// reserved copies, play takes every item and coin from them and makes none, through deliveries,
// sales, purchases and trips Home.
TEST(TownPoolsTest, ReservedCopiesCoverThePeakOfItemsAndCoinsInPlay) {
  testing_support::ResetAllStatics();
  const fs::path dataDir = fs::temp_directory_path() / ("pt-town-pools-" + std::to_string(::getpid()));
  fs::remove_all(dataDir);
  platform::RunOptions options;
  options.contentDir = PT_CONTENT_DIR;
  platform::Resources::SetContentRoot(options.contentDir);
  options.startScene = foundation::ObjectConfig::GetConfig<foundation::GameConfig>()->SceneNames.Loader;
  options.dataDir = dataDir;
  options.useMemoryPrefs = true;
  options.resetProgress = true;
  options.seconds = 240.0;
  options.fixedClockTicks = platform::Clock::FromDateTime(2026, 12, 25, 10, 0);

  std::vector<const platform::GameObject*> templates;  // valid while the run lasts
  std::vector<std::string> names;
  std::vector<int> copiesAtStart;
  std::vector<int> mostCopies;
  int townFrames = 0, townsBuilt = 0;
  platform::Ref<spawning::Spawner> town;  // a spawner of the town: gone when the town is built anew
  bool botStarted = false;
  const int code = platform::RunHeadless(options, [&](platform::Engine& engine) {
    if (!botStarted) app::Bot::Start(engine);
    botStarted = true;
    if (engine.activeScene()->name() != "Game") {
      townFrames = 0;
      return;
    }
    ++townFrames;
    if (!town) {
      town = platform::Ref<spawning::Spawner>(engine.FindObjectOfType<spawning::Spawner>());
      if (town) ++townsBuilt;
    }
    if (townFrames < 60) return;  // the level is built and its spawners have reserved their copies
    platform::ObjectPool& pool = platform::ObjectPool::Of(engine);
    if (templates.empty()) {
      for (const auto& entry : loot::ItemsConfig::Get()->SpawnableItems)
        templates.push_back(platform::Resources::LoadTemplate(entry.Model.Data.Template));
      templates.push_back(platform::Resources::LoadTemplate("Templates/Loot/Coin"));
      for (const platform::GameObject* t : templates) {
        names.push_back(t ? t->name : "a missing template");
        copiesAtStart.push_back(pool.CopyCount(t));
      }
      mostCopies = copiesAtStart;
    }
    for (std::size_t i = 0; i < templates.size(); ++i)
      mostCopies[i] = std::max(mostCopies[i], pool.CopyCount(templates[i]));
  });
  ASSERT_EQ(code, 0);
  ASSERT_FALSE(templates.empty()) << "the town was played";
  EXPECT_GE(townsBuilt, 2) << "the bot went Home at least once";
  for (std::size_t i = 0; i < templates.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_GT(copiesAtStart[i], 0) << "reserved by the town's data";
    EXPECT_EQ(mostCopies[i], copiesAtStart[i]) << "play made copies beyond the reserved ones";
  }
  fs::remove_all(dataDir);
}

}  // namespace
