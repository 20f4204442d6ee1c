/*
 * Reads and writes the town's progress straight through the preferences and caches nothing, so a
 * getter sees the latest save. Stage Ids share one text that is rewritten whole when an Id is
 * added, while each house or site has its own keys built from its object name. For the flags the
 * presence of a key is the answer; for coins, boxes and built items it is the number. A number out
 * of range is corrected only in the returned value, and the stored one stays as it is until the
 * next save.
 */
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

// Instance() has nothing to return before this runs, which is why callers test it for null. If a
// second manager wakes, it takes over.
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
    // from_chars stops at the first character it cannot use, so a piece such as "3x" parses as 3
    // and is refused only because ptr is not at the end. A number too large for int comes back
    // through ec.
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
  // Asked on every townsperson's new request: read in place, piece by piece, as ParseCompletedStages
  // reads them (each number ends at a separator).
  if (separator.empty()) return false;
  const std::string text = LoadCompletedStagesAsString();
  std::size_t start = 0;
  // The whole piece is compared, not a substring: in "2_13_" the pieces are 2 and 13, so asking
  // for 3 gives false although "3_" occurs in the text. Digits after the last separator are not
  // read.
  for (std::size_t end = text.find(separator); end != std::string::npos; end = text.find(separator, start)) {
    int value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (first != last && ec == std::errc() && ptr == last && value == id) return true;
    // The separator has at least one character here, so start moves forward on each pass and the
    // loop ends.
    start = end + separator.size();
  }
  return false;
}

void SaveManager::SaveCompletedStageId(int id) {
  // Read without logging. Pieces that do not parse are missing from ids and so disappear from the
  // text written below: "2_x_" with the new Id 3 becomes "2_3_".
  const std::vector<int> ids = ParseCompletedStages(false);
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
  std::string text;
  for (int saved : ids) text += std::to_string(saved) + separator;
  text += std::to_string(id) + separator;
  platform::Prefs::SetString(kCompletedStagesKey, text);
}

bool SaveManager::GetIsHouseUnlocked(const platform::GameObject* house) const {
  // The stored value is not looked at, so writing 0 under this key would not lock the house again;
  // the key would have to go.
  return house && platform::Prefs::HasKey(house->name + unlockedHousePrefix);
}

void SaveManager::SaveUnlockedHouse(const platform::GameObject* house) {
  if (!house || GetIsHouseUnlocked(house)) return;
  platform::Prefs::SetInt(house->name + unlockedHousePrefix, 1);
}

std::int64_t SaveManager::GetClampedInt(const std::string& key, std::int64_t cap) {
  if (!platform::Prefs::HasKey(key)) return 0;
  const std::int64_t saved = platform::Prefs::GetInt64(key, 0);
  // std::clamp needs its low bound at or below the high one, so a negative cap is raised to 0
  // first. With a cap of 100, a saved 120 reads as 100 and a saved -5 as 0.
  const std::int64_t clamped = std::clamp<std::int64_t>(saved, 0, std::max<std::int64_t>(cap, 0));
  if (clamped != saved)
    platform::Log::Warning(key + " holds " + std::to_string(saved) + "; read as " + std::to_string(clamped));
  return clamped;
}

std::int64_t SaveManager::GetHouseReceivedMoney(const platform::GameObject* house, std::int64_t cap) const {
  return house ? GetClampedInt(house->name + std::string(kReceivedMoneySuffix), cap) : 0;
}

void SaveManager::SaveHouseReceivedMoney(const platform::GameObject* house, std::int64_t amount) {
  // The amount replaces the earlier one, so callers pass the total so far and not the latest
  // payment.
  if (house) platform::Prefs::SetInt64(house->name + std::string(kReceivedMoneySuffix), amount);
}

bool SaveManager::GetIsHouseResidentsPaid(const platform::GameObject* house) const {
  return house && platform::Prefs::HasKey(house->name + std::string(kResidentsPaidSuffix));
}

void SaveManager::SaveHouseResidentsPaid(const platform::GameObject* house) {
  if (house && !GetIsHouseResidentsPaid(house))
    platform::Prefs::SetInt(house->name + std::string(kResidentsPaidSuffix), 1);
}

int SaveManager::GetBuiltElementsCount(const platform::GameObject* site, int cap) const {
  // The result lies between 0 and an int cap, so the narrowing cast cannot change it.
  return site ? static_cast<int>(GetClampedInt(site->name + std::string(kBuiltElementsSuffix), cap)) : 0;
}

void SaveManager::SaveBuiltElementsCount(const platform::GameObject* site, int count) {
  if (site) platform::Prefs::SetInt(site->name + std::string(kBuiltElementsSuffix), count);
}

void SaveManager::Fields(platform::FieldVisitor& v) {
  v.Field("separator", separator);
  v.Field("unlockedHousePrefix", unlockedHousePrefix);
}

}  // namespace world
