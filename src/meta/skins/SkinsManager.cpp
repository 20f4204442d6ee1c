/*
 * Keeps one in-memory copy of the player's skin record and writes it to the preferences after a
 * change. Access goes through Data(), which on first use reads the stored text, lets Parse check
 * it against the configured skins and stores the outcome again if something had to be replaced.
 * Setters change the cached record in place and then call Save(); a new selection is announced
 * last. The record and the event are function-local statics, so a preference changed from
 * elsewhere goes unnoticed until ResetStatics() empties the cache.
 */
#include "meta/skins/SkinsManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/data/Json.h"
#include "platform/data/JsonUtility.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace meta {
namespace {

void Warn(const std::string& what) {
  platform::Log::Warning("Saved skins (preference \"" + std::string(SkinsManager::kPrefsKey) + "\"): " + what);
}

// Reads a stored record value by value; `repaired` tells whether anything had to be dropped.
SkinsManager::SaveData Parse(const std::string& text, int skinCount, int start, bool& repaired) {
  // Filled with the start skin first, so the early return below already hands back a complete
  // record.
  SkinsManager::SaveData data;
  data.OpenedIndexes = {start};
  data.SelectedIndex = start;
  // The last argument turns exceptions off: text with broken syntax gives a discarded value, which
  // is no object, so it takes the same branch as valid JSON of another kind.
  const platform::Json json = platform::Json::parse(text, nullptr, false);
  if (!json.is_object()) {
    Warn("not a JSON object; the start skin is open and selected again");
    platform::Prefs::SetString(SkinsManager::kUnreadableKey, text);
    repaired = true;
    return data;
  }
  // A negative skinCount means no upper limit. With 5 skins the indexes 0 to 4 pass; with -1 every
  // index from 0 up does.
  auto inRange = [&](int i) { return i >= 0 && (skinCount < 0 || i < skinCount); };
  const auto opened = json.find("OpenedIndexes");
  if (opened != json.end() && opened->is_array()) {
    // Removes the default, so the start skin is not added to a stored list that lacks it. With 5
    // skins, [2, 2, 9] becomes [2]: the 9 is dropped with a warning, the second 2 is skipped
    // silently.
    data.OpenedIndexes.clear();
    for (const platform::Json& value : *opened) {
      const bool valid = value.is_number_integer() && inRange(value.get<int>());
      if (!valid) {
        Warn("OpenedIndexes: " + value.dump() + " is no configured skin and is dropped");
        repaired = true;
      } else if (std::find(data.OpenedIndexes.begin(), data.OpenedIndexes.end(), value.get<int>()) ==
                 data.OpenedIndexes.end()) {
        data.OpenedIndexes.push_back(value.get<int>());
      }
    }
  } else {
    Warn("OpenedIndexes is missing or not a list; the start skin is open");
    repaired = true;
  }
  // Covers a list stored empty as well as one whose values were all dropped; front() below needs
  // at least one element.
  if (data.OpenedIndexes.empty()) data.OpenedIndexes = {start};

  const auto progress = json.find("NextItemProgress");
  if (progress != json.end() && progress->is_number()) {
    data.NextItemProgress = progress->get<float>();
  } else {
    Warn("NextItemProgress is missing or not a number; it starts at 0");
    repaired = true;
  }

  const auto selected = json.find("SelectedIndex");
  // Checked against the cleaned list, so this has to come after OpenedIndexes is settled. With [0,
  // 2] open, a stored 3 is refused and 0, the first open skin, is selected.
  const bool selectedValid =
      selected != json.end() && selected->is_number_integer() &&
      std::find(data.OpenedIndexes.begin(), data.OpenedIndexes.end(), selected->get<int>()) != data.OpenedIndexes.end();
  if (selectedValid) {
    data.SelectedIndex = selected->get<int>();
  } else {
    data.SelectedIndex = data.OpenedIndexes.front();
    Warn("SelectedIndex is missing or no open skin; skin " + std::to_string(data.SelectedIndex) + " is selected");
    repaired = true;
  }
  return data;
}

}  // namespace

utilities::Event<SkinData*>& SkinsManager::SelectedSkinChange() {
  static utilities::Event<SkinData*> event;
  return event;
}

SkinsConfig* SkinsManager::Config() {
  // Resources::Load is silent about a missing file, unlike the config registry.
  if (!platform::Resources::Load<SkinsConfig>("Configs/SkinsConfig")) return nullptr;
  return foundation::ObjectConfig::GetConfig<SkinsConfig>();
}

int SkinsManager::IndexOf(const SkinData* skin) {
  const SkinsConfig* config = Config();
  // Throws the same exception type as GetSkinIndex does for an unknown skin, so callers need to
  // handle only one.
  if (!config) throw std::invalid_argument("Skin not found: " + (skin ? skin->name : std::string("null")));
  return config->GetSkinIndex(skin);
}

std::optional<SkinsManager::SaveData>& SkinsManager::Cache() {
  // An empty optional means the record has not been loaded yet.
  static std::optional<SaveData> cache;
  return cache;
}

SkinsManager::SaveData& SkinsManager::Data() {
  auto& cache = Cache();
  if (cache) return *cache;
  const SkinsConfig* config = Config();
  const int start = config ? config->UnlockFromStartIndex : 0;
  // Without skins any index is taken as it is stored.
  const int skinCount = config && config->SkinsCount() > 0 ? config->SkinsCount() : -1;
  const std::string text = platform::Prefs::GetString(kPrefsKey, "");
  // An empty text counts as repaired, so the fresh record is stored right away.
  bool repaired = text.empty();
  if (text.empty()) {
    SaveData fresh;
    fresh.OpenedIndexes = {start};
    fresh.SelectedIndex = start;
    cache = fresh;
  } else {
    cache = Parse(text, skinCount, start, repaired);
  }
  // Save() writes what the cache holds, so the cache must be filled before this call.
  if (repaired) Save();
  return *cache;
}

// Dereferences the cache without a check; call it only once Data() has filled it.
void SkinsManager::Save() { platform::Prefs::SetString(kPrefsKey, platform::JsonUtility::ToJson(*Cache())); }

bool SkinsManager::IsSkinOpen(int index) {
  const auto& opened = Data().OpenedIndexes;
  return std::find(opened.begin(), opened.end(), index) != opened.end();
}

// Compares numbers, not indexes. Parse and OpenSkin() keep duplicates out of the list, so its size
// is the number of different open skins.
bool SkinsManager::IsAllSkinOpened(int skinCount) { return static_cast<int>(Data().OpenedIndexes.size()) >= skinCount; }

void SkinsManager::OpenSkin(int index) {
  if (IsSkinOpen(index)) return;
  Data().OpenedIndexes.push_back(index);
  Save();
}

float SkinsManager::NextSkinProgress() { return Data().NextItemProgress; }

void SkinsManager::SetNextSkinProgress(float value) {
  Data().NextItemProgress = value;
  Save();
}

int SkinsManager::SelectedSkinIndex() { return Data().SelectedIndex; }

SkinData* SkinsManager::SelectedSkin() {
  const SkinsConfig* config = Config();
  // GetSkin() throws for an index outside the skins, so an empty configuration is answered here
  // first.
  if (!config || config->SkinsCount() == 0) return nullptr;
  return config->GetSkin(SelectedSkinIndex());
}

void SkinsManager::SetSelectedSkinIndex(int index) {
  const SkinsConfig* config = Config();
  // Checked before anything changes, so a refused index leaves the record as it was and raises no
  // event.
  if (config && (index < 0 || index >= config->SkinsCount()))
    throw std::out_of_range("Skin index " + std::to_string(index) + " is outside the " +
                            std::to_string(config->SkinsCount()) + " configured skins");
  Data().SelectedIndex = index;
  Save();
  // Comes after Save(), so a listener that asks for the selected index gets the new one. Without a
  // configuration listeners receive null.
  SelectedSkinChange().Invoke(config ? config->GetSkin(index) : nullptr);
}

void SkinsManager::ResetStatics() {
  Cache().reset();
  SelectedSkinChange().Clear();
}

}  // namespace meta
