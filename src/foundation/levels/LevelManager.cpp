/*
 * Keeps the player's progress and turns it into built levels. One stored index picks the level
 * data and wraps around; the other only counts up as levels are unlocked, and NextLevel compares
 * it with the index being played to tell a replay from new progress. NextLevel and Restart both
 * end in Generate, which runs the generators of the instance registered by Awake. The remaining
 * state is static, so it outlasts that instance until ResetStatics.
 */
#include "foundation/levels/LevelManager.h"

#include <string>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace foundation {

namespace {
constexpr std::string_view kLevelIndexKey = "LevelIndex";
constexpr std::string_view kRealLevelIndexKey = "RealLevelIndex";
}  // namespace

platform::Ref<LevelManager> LevelManager::_instance;
const LevelsConfig* LevelManager::_config = nullptr;
std::optional<int> LevelManager::_levelIndex;
LevelDataBase* LevelManager::_currentLevelData = nullptr;
int LevelManager::_currentLevelIndex = 0;
bool LevelManager::_isFirstInit = true;
std::set<std::string, std::less<>> LevelManager::_reportedKeys;

LevelManager::TrackingHooks& LevelManager::VariableTracking() {
  static TrackingHooks hooks;
  return hooks;
}

std::function<void()>& LevelManager::LevelMarkersRebuild() {
  static std::function<void()> hook;
  return hook;
}

platform::CallbackList<>& LevelManager::LevelLoaded() {
  static platform::CallbackList<> list;
  return list;
}

platform::CallbackList<int>& LevelManager::LevelIndexChanged() {
  static platform::CallbackList<int> list;
  return list;
}

const LevelsConfig& LevelManager::Config() {
  if (!_config) _config = ObjectConfig::GetConfig<LevelsConfig>();
  _config->Validate();
  return *_config;
}

// Only the pointer is kept, so the config must outlive its use here. Null makes the next Config
// call load the default one again.
void LevelManager::UseConfig(const LevelsConfig* config) { _config = config; }

// A stored index below 0 names no level: the game plays the first one and says so once; the
// stored value stays as it is until the game writes the key.
int LevelManager::LevelIndex() {
  // Preferences are read once; later calls use the cached value until SetLevelIndex replaces it or
  // ResetStatics drops it.
  if (!_levelIndex) _levelIndex = ValidStoredIndex(kLevelIndexKey);
  return *_levelIndex;
}

int LevelManager::ValidStoredIndex(std::string_view key) {
  const int stored = platform::Prefs::GetInt(key, 0);
  if (stored >= 0) return stored;
  // emplace reports true only for a key not yet in the set, which limits the warning to one per
  // key until ResetStatics.
  if (_reportedKeys.emplace(key).second)
    platform::Log::Warning("saved progress: \"" + std::string(key) + "\" is " + std::to_string(stored) +
                           ", before the first level; playing from level 0");
  return 0;
}

void LevelManager::SetLevelIndex(int value) {
  // The cache changes before listeners run, so one that calls LevelIndex already gets the new
  // value, although the preference is written after them.
  _levelIndex = value;
  LevelIndexChanged().Invoke(value);
  platform::Prefs::SetInt(kLevelIndexKey, value);
}

int LevelManager::LastOpenedLevelIndex() { return ValidStoredIndex(kRealLevelIndexKey); }
void LevelManager::SetLastOpenedLevelIndex(int value) { platform::Prefs::SetInt(kRealLevelIndexKey, value); }

LevelDataBase* LevelManager::LastLevelPrefab() { return Config().LevelFor(LevelIndex()); }
LevelDataBase* LevelManager::PreviewLevelPrefab(int levelIndex) { return Config().LevelFor(levelIndex - 1); }
LevelDataBase* LevelManager::NextLevelPrefab(int levelIndex) { return Config().LevelFor(levelIndex + 1); }

void LevelManager::NextLevel() {
  // Replaying leaves saved progress alone: at 2 with 5 last opened, this asks for level 3 and
  // unlocks nothing.
  if (_currentLevelIndex != LastOpenedLevelIndex()) {
    Generate(NextLevelPrefab(_currentLevelIndex));
    // Advanced only after Generate returns, so a generator that throws leaves the index where it
    // was.
    ++_currentLevelIndex;
    return;
  }
  UnlockNextLevel();
  Restart();
}

void LevelManager::UnlockNextLevel() {
  const LevelsConfig& config = Config();
  SetLevelIndex(LevelIndex() + 1);
  SetLastOpenedLevelIndex(LastOpenedLevelIndex() + 1);
  const int tutorial = static_cast<int>(config.Tutorial.size());
  // Wraps to the first level after the tutorial. With 2 tutorial and 3 main levels, index 4
  // becomes 5, and 5 - 2 >= 3 sends it back to 2; listeners hear both 5 and 2. The last opened
  // index isn't wrapped.
  if (LevelIndex() - tutorial >= static_cast<int>(config.Main.size())) SetLevelIndex(tutorial);
}

void LevelManager::Restart() {
  // Matching the last opened index makes the following NextLevel unlock a level instead of
  // replaying.
  _currentLevelIndex = LastOpenedLevelIndex();
  Generate(LastLevelPrefab());
}

void LevelManager::Generate(LevelDataBase* level) {
  // Copied: a generator may change the list while it works.
  std::vector<platform::Ref<LevelGeneratorBase>> generators;
  if (LevelManager* manager = _instance.Get()) generators = manager->Generators;
  // Nothing has been built before the first run. Later, every generator cleans up before any of
  // them builds.
  if (!_isFirstInit)
    for (auto& generator : generators)
      if (generator) generator->CleanUp();
  for (auto& generator : generators)
    if (generator) generator->Generate(level);
  LevelLoaded().Invoke();
  // Set before the marker rebuild, which sees the new level; LevelLoaded listeners have run by now
  // and saw the previous one.
  _currentLevelData = level;
  if (auto& rebuild = LevelMarkersRebuild()) rebuild();
  _isFirstInit = false;
}

bool LevelManager::IsTutorialLevelIndex(int index) {
  const LevelsConfig& config = Config();
  // Being in range isn't enough: the level last built must be that very tutorial asset, compared
  // by address.
  return index >= 0 && index < static_cast<int>(config.Tutorial.size()) &&
         _currentLevelData == config.Tutorial[static_cast<std::size_t>(index)].get();
}

void LevelManager::Awake() { _instance = platform::Ref<LevelManager>(this); }

void LevelManager::OnEnable() {
  if (auto& begin = VariableTracking().begin) begin(PASSED_LEVELS_KEY, LevelIndex());
}

void LevelManager::OnDisable() {
  if (auto& end = VariableTracking().end) end(PASSED_LEVELS_KEY);
}

// Stored preferences are untouched, so the next LevelIndex call reads the saved progress again.
void LevelManager::ResetStatics() {
  _instance.Reset();
  _config = nullptr;
  _levelIndex.reset();
  _currentLevelData = nullptr;
  _currentLevelIndex = 0;
  _isFirstInit = true;
  _reportedKeys.clear();
  LevelLoaded().RemoveAllListeners();
  LevelIndexChanged().RemoveAllListeners();
  VariableTracking() = {};
  LevelMarkersRebuild() = nullptr;
}

}  // namespace foundation
