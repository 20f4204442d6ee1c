#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/levels/LevelGenerator.h"
#include "foundation/levels/LevelsConfig.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/CallbackList.h"
#include "platform/scene/Ref.h"
#include "platform/scene/RefCodec.h"

namespace foundation {

// Keeps the persistent level index, picks each level's data from the levels configuration and
// has its generators build it. Nearly all of its state is static and lives for the run.
class LevelManager : public platform::Behaviour {
  PT_REFLECT(foundation, LevelManager)

 public:
  static constexpr std::string_view PASSED_LEVELS_KEY = "Level Passed";

  std::vector<platform::Ref<LevelGeneratorBase>> Generators;

  // Where the statistics tracker plugs in: called with PASSED_LEVELS_KEY and the level index
  // when a manager is enabled, and with the key when it is disabled. Empty until a tracker
  // sets them; the tracker follows LevelIndexChanged itself.
  struct TrackingHooks {
    std::function<void(std::string_view key, int startValue)> begin;
    std::function<void(std::string_view key)> end;
  };
  static TrackingHooks& VariableTracking();
  // Called after every generation so the world guidance can rebuild its markers. Empty until
  // the guidance sets it.
  static std::function<void()>& LevelMarkersRebuild();

  static int LevelIndex();
  static void SetLevelIndex(int value);
  static int LastOpenedLevelIndex();
  static void SetLastOpenedLevelIndex(int value);
  static LevelDataBase* LastLevelPrefab();
  static LevelDataBase* PreviewLevelPrefab(int levelIndex);
  static LevelDataBase* NextLevelPrefab(int levelIndex);

  static void NextLevel();
  static void UnlockNextLevel();
  static void Restart();
  static void Generate(LevelDataBase* level);
  static bool IsTutorialLevelIndex(int index);

  static LevelDataBase* CurrentLevelData() { return _currentLevelData; }
  static int CurrentLevelIndex() { return _currentLevelIndex; }
  static platform::CallbackList<>& LevelLoaded();
  static platform::CallbackList<int>& LevelIndexChanged();

  // The configuration in use: the one given to UseConfig, else LevelsConfig's asset (validated).
  static const LevelsConfig& Config();
  // Uses `config` instead of the asset (null goes back to the asset). The caller keeps it alive.
  static void UseConfig(const LevelsConfig* config);
  static LevelManager* Instance() { return _instance.Get(); }

  static void ResetStatics();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(platform::FieldVisitor& v) override { v.Field("Generators", Generators); }

 private:
  // The stored index under `key`, or 0 (with one warning per key) when it is below 0.
  static int ValidStoredIndex(std::string_view key);
  static std::set<std::string, std::less<>> _reportedKeys;
  static platform::Ref<LevelManager> _instance;
  static const LevelsConfig* _config;
  static std::optional<int> _levelIndex;
  static LevelDataBase* _currentLevelData;
  static int _currentLevelIndex;
  static bool _isFirstInit;
};

}  // namespace foundation
