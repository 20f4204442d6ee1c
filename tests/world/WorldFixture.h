#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/events/EventManager.h"
#include "loot/DeliveryFixture.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/scene/SceneManager.h"
#include "world/hud/Gui.h"
#include "world/npc/NpcUnit.h"
#include "world/stages/LevelStage.h"
#include "world/stages/SaveManager.h"
#include "world/stages/StageUnlockTrigger.h"
#include "world/stages/World.h"

namespace world_test {

// The small town of tests/data/content/Scenes/WorldStages on real SQLite preferences in a
// temporary folder: three stages in a row (1 open, 2 and 3 below ground), a townsperson in
// stages 1 and 2 asking for two test boxes, entrances to stages 2 and 3, the HUD's banner
// and wanted list. Restart() loads the scene again over the same preferences file.
class WorldTest : public loot_test::DeliveryTest {
 protected:
  WorldTest()
      : _dir(std::filesystem::temp_directory_path() /
             ("pt-world-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(_dir);
    platform::Prefs::Use(platform::SqlitePrefs::Open(_dir));
    for (const char* key : {"Unlock_Stage_Failed", "Stage_Unlocked_2", "Stage_Unlocked_3", "Complete_Tutorial"}) {
      const std::string name = key;
      _handles.push_back(
          foundation::EventManager::Add(name, foundation::NoArgAction([this, name] { events.push_back(name); })));
    }
  }
  ~WorldTest() override {
    _handles.clear();
    ShutDown();
    platform::Prefs::Reset();
    std::filesystem::remove_all(_dir);
  }

  // Loads the town and runs the frames of its setup (the world starts at the end of frame 2).
  void Load(const std::string& scene = "WorldStages") {
    ASSERT_TRUE(platform::SceneManager::LoadScene(scene));
    Step(3);
  }
  // What a new run sees: the preferences reopened from the file, the scene loaded anew.
  void Restart(const std::string& scene = "WorldStages") {
    platform::Prefs::Flush();
    platform::Prefs::Use(platform::SqlitePrefs::Open(_dir));
    Load(scene);
  }

  world::World* TheWorld() { return world::World::Instance(); }
  world::LevelStage* Stage(int n) {
    return engine().Find("Stages/Stage" + std::to_string(n))->GetComponent<world::LevelStage>();
  }
  world::NpcUnit* Npc(int stage) {
    return engine().Find("Stages/Stage" + std::to_string(stage) + "/Npc")->GetComponent<world::NpcUnit>();
  }
  world::StageUnlockTrigger* Entrance(int stage) {
    return engine().Find("Entrances/To" + std::to_string(stage))->GetComponent<world::StageUnlockTrigger>();
  }
  world::GuiLevelResourcesInfo* Wanted() { return world::Gui::Instance()->resourcesInfo.Get(); }
  std::string Banner() { return engine().Find("Hud/Banner/Label")->GetComponent<platform::Text>()->text; }
  std::string BannerState() {
    return std::string(engine().Find("Hud/Banner")->GetComponent<platform::Animator>()->GetCurrentStateName());
  }
  static std::string Saved() { return platform::Prefs::GetString(world::SaveManager::kCompletedStagesKey); }
  static int SavedCount() { return platform::Prefs::GetInt(world::SaveManager::kBoxCountKey, -99); }

  // Gives the townsperson items of the requested kind as if they had arrived.
  void Deliver(world::NpcUnit* npc, int count) {
    for (int i = 0; i < count; ++i) npc->CompleteQuestRequestInCount(1);
  }
  // Runs frames until the townsperson has a request (its timer is 0.5 s).
  void WaitForRequest(world::NpcUnit* npc) {
    for (int i = 0; i < 200 && !npc->GetCurrentReceiveQuest(); ++i) Step(1);
    ASSERT_NE(npc->GetCurrentReceiveQuest(), nullptr);
  }

  // Fills a new character's hands at a pallet and serves stage 1's townsperson, staying there
  // while the entrance to stage 2 becomes usable.
  Character ServeStageOne() {
    WaitForRequest(Npc(1));
    Character who = MakeCharacter(4, 1, platform::Vec3(-10, 0.5f, 0));
    MakePallet(platform::Vec3(-6, 0, 0), 4);
    WalkTo(who, platform::Vec3(-6, 0.5f, 0));
    Stay(1.f);
    WalkTo(who, platform::Vec3(0, 0.5f, 6));
    Stay(1.5f);
    return who;
  }

  std::vector<std::string> events;

 private:
  std::filesystem::path _dir;
  std::vector<foundation::DisposeHandle> _handles;
};

}  // namespace world_test
