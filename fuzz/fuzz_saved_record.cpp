// The JSON records the game keeps in its preferences, decoded as it decodes them (the saved skins).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "meta/skins/SkinsManager.h"
#include "platform/data/JsonUtility.h"
#include "platform/data/LoadError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto record = platform::JsonUtility::FromJson<meta::SkinsManager::SaveData>(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    (void)platform::JsonUtility::ToJson(const_cast<meta::SkinsManager::SaveData&>(record));
  } catch (const platform::LoadError&) {
  }
  return 0;
}
