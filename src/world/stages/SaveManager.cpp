#include "world/stages/SaveManager.h"

#include <algorithm>
#include <charconv>

#include "platform/data/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "utilities/SysUtils.h"

namespace world {

platform::Ref<SaveManager> SaveManager::_instance;

void SaveManager::Awake() { _instance = platform::Ref<SaveManager>(this); }

void SaveManager::SaveBoxCount(int boxCount) { platform::Prefs::SetInt(kBoxCountKey, boxCount); }

int SaveManager::GetSavedBoxCount() const {
  if (!platform::Prefs::HasKey(kBoxCountKey)) return 0;
  const int saved = platform::Prefs::GetInt(kBoxCountKey, 0);
  if (saved < 0) {
    std::string message(kBoxCountKey);
    message += " holds " + std::to_string(saved) + "; read as 0";
    platform::Log::Warning(message);
    return 0;
  }
  return saved;
}

bool SaveManager::GetIsHaveSavedCompletedStages() const { return platform::Prefs::HasKey(kCompletedStagesKey); }

std::string SaveManager::LoadCompletedStagesAsString() const {
  return GetIsHaveSavedCompletedStages() ? platform::Prefs::GetString(kCompletedStagesKey) : std::string();
}

std::vector<int> SaveManager::ParseCompletedStages(bool logIgnored) const {
  std::vector<int> ids;
  for (const std::string& piece : utilities::SysUtils::SeparateStringToList(LoadCompletedStagesAsString(), separator)) {
    int id = 0;
    const char* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, id);
    if (piece.empty() || ec != std::errc() || ptr != end) {
      if (logIgnored) {
        std::string message(kCompletedStagesKey);
        message += ": ignored the piece '" + piece + "', which is not a stage number";
        platform::Log::Warning(message);
      }
      continue;
    }
    ids.push_back(id);
  }
  return ids;
}

std::vector<int> SaveManager::LoadCompeletedStagesAsList() const { return ParseCompletedStages(true); }

bool SaveManager::IsStageCompleted(int id) const {
  const std::vector<int> ids = ParseCompletedStages(false);
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void SaveManager::SaveCompletedStageId(int id) {
  const std::vector<int> ids = ParseCompletedStages(false);
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
  std::string text;
  for (int saved : ids) text += std::to_string(saved) + separator;
  text += std::to_string(id) + separator;
  platform::Prefs::SetString(kCompletedStagesKey, text);
}

bool SaveManager::GetIsHouseUnlocked(const platform::GameObject* house) const {
  return house && platform::Prefs::HasKey(house->name + unlockedHousePrefix);
}

void SaveManager::SaveUnlockedHouse(const platform::GameObject* house) {
  if (!house || GetIsHouseUnlocked(house)) return;
  platform::Prefs::SetInt(house->name + unlockedHousePrefix, 1);
}

void SaveManager::Fields(platform::FieldVisitor& v) {
  v.Field("separator", separator);
  v.Field("unlockedHousePrefix", unlockedHousePrefix);
}

}  // namespace world
