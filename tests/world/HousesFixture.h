#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "loot/DeliveryFixture.h"
#include "loot/currency/CollectableCurrency.h"
#include "meta/Currency.h"
#include "platform/data/Resources.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "world/construction/ConstructableBuilding.h"
#include "world/houses/House.h"
#include "world/houses/HouseBuyZoneTrigger.h"
#include "world/npc/NpcUnit.h"
#include "world/stages/SaveManager.h"

namespace world_test {

// tests/data/content/Scenes/Houses on real SQLite preferences in a temporary folder. Stage 1 is
// open and holds a lot selling "House" (price 100, payments of 10 every 0.2 s after 1 s, paid
// in Gold), a demolition site "Wreck" of 5 elements that gives way to "NextSite" (3 elements,
// building "NextHouse"); stage 2 (at z = 30, below ground until opened) holds "Site", 8 elements
// of test boxes building "BuiltHouse". Every house has one resident, who pays 4 coins of 4.
// Restart() is a new run: a new engine loads the scene over the same preferences file.
class HousesTest : public loot_test::DeliveryTest {
 protected:
  static constexpr const char* kGold = "Assets/Currencies/Gold";
  // The scene Load and Restart load; a fixture built on this one may hold more.
  std::string scene = "Houses";

  HousesTest()
      : _dir(std::filesystem::temp_directory_path() /
             ("pt-houses-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(_dir);
    platform::Prefs::Use(platform::SqlitePrefs::Open(_dir));
  }
  ~HousesTest() override {
    ShutDown();
    platform::Prefs::Reset();
    std::filesystem::remove_all(_dir);
  }

  void Load() {
    ASSERT_TRUE(platform::SceneManager::LoadScene(scene));
    Step(3);
  }
  // A new run: a fresh engine over the same preferences file.
  void Restart() {
    platform::Prefs::Flush();
    RestartEngine();
    platform::Prefs::Use(platform::SqlitePrefs::Open(_dir));
    Load();
  }
  // A balance saved by an earlier run.
  static void SaveGold(int count) { platform::Prefs::SetInt(Gold()->PrefsKey(), count); }
  static meta::Currency* Gold() { return platform::Resources::Load<meta::Currency>(kGold); }
  // Stage 2 counts as opened in an earlier run: it rises back into place at the start.
  static void Stage2OpenedBefore() { platform::Prefs::SetString(world::SaveManager::kCompletedStagesKey, "2_"); }

  platform::GameObject* Find(const std::string& path) { return engine().Find(path); }
  world::HouseBuyZoneTrigger* Lot() { return Find("Stages/Stage1/Lot")->GetComponent<world::HouseBuyZoneTrigger>(); }
  world::House* LotHouse() { return Find("Stages/Stage1/Lot/House")->GetComponent<world::House>(); }
  std::string Label() { return Find("Stages/Stage1/Lot/Zone/Label")->GetComponent<platform::Text>()->text; }
  world::ConstructableBuilding* Site(const std::string& path) {
    return Find(path)->GetComponent<world::ConstructableBuilding>();
  }
  world::ConstructableBuilding* BuildSite() { return Site("Stages/Stage2/Site"); }
  world::House* BuiltHouse() { return Find("Stages/Stage2/Site/BuiltHouse")->GetComponent<world::House>(); }
  std::string Counter(const std::string& site) {
    return Find(site + "/Counter/Label")->GetComponent<platform::Text>()->text;
  }
  int CoinsLying() { return static_cast<int>(engine().FindObjectsOfType<loot::CollectableCurrency>().size()); }

 private:
  std::filesystem::path _dir;
};

}  // namespace world_test
