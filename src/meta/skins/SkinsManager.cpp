#include "meta/skins/SkinsManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/data/JsonUtility.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace meta {
namespace {
constexpr std::string_view kKey = "Skins";
}  // namespace

SkinsConfig* SkinsManager::Config() {
  // Resources::Load is silent about a missing file, unlike the config registry.
  if (!platform::Resources::Load<SkinsConfig>("Configs/SkinsConfig")) return nullptr;
  return foundation::ObjectConfig::GetConfig<SkinsConfig>();
}

int SkinsManager::IndexOf(const SkinData* skin) {
  const SkinsConfig* config = Config();
  if (!config) throw std::invalid_argument("Skin not found: " + (skin ? skin->name : std::string("null")));
  return config->GetSkinIndex(skin);
}

std::optional<SkinsManager::SaveData>& SkinsManager::Cache() {
  static std::optional<SaveData> cache;
  return cache;
}

SkinsManager::SaveData& SkinsManager::Data() {
  auto& cache = Cache();
  if (cache) return *cache;
  std::string text = platform::Prefs::GetString(kKey, "");
  if (text.empty()) {
    SaveData fresh;
    const SkinsConfig* config = Config();
    const int start = config ? config->UnlockFromStartIndex : 0;
    fresh.OpenedIndexes = {start};
    fresh.SelectedIndex = start;
    text = platform::JsonUtility::ToJson(fresh);
    platform::Prefs::SetString(kKey, text);
  }
  SaveData data;
  try {
    platform::JsonUtility::FromJsonOverwrite(text, data, kKey);
  } catch (const std::exception& e) {
    platform::Log::Warning(std::string("Saved skins are unreadable and start afresh: ") + e.what());
    data = SaveData{};
  }
  cache = std::move(data);
  return *cache;
}

void SkinsManager::Save() { platform::Prefs::SetString(kKey, platform::JsonUtility::ToJson(Data())); }

bool SkinsManager::IsSkinOpen(int index) {
  const auto& opened = Data().OpenedIndexes;
  return std::find(opened.begin(), opened.end(), index) != opened.end();
}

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

void SkinsManager::SetSelectedSkinIndex(int index) {
  Data().SelectedIndex = index;
  Save();
}

void SkinsManager::ResetStatics() { Cache().reset(); }

}  // namespace meta
