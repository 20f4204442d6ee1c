#include "meta/skins/SkinsConfig.h"

#include <stdexcept>
#include <string>

#include "platform/data/TypeRegistry.h"

namespace meta {

int SkinsConfig::GetSkinIndex(const SkinData* skin) const {
  for (std::size_t i = 0; i < _skinsInGame.size(); ++i)
    for (const SkinDataByVisual& pair : _skinsInGame[i].SkinVariantsByVisual)
      if (skin && pair.Skin.get() == skin) return static_cast<int>(i);
  throw std::invalid_argument("Skin not found: " + (skin ? skin->name : std::string("null")));
}

void SkinsConfig::Fields(platform::FieldVisitor& v) {
  v.Field("UnlockFromStartIndex", UnlockFromStartIndex);
  v.Field("UnlockSkinForCompleteLevelPercent", UnlockSkinForCompleteLevelPercent);
  v.Field("_skinsInGame", _skinsInGame);
}

}  // namespace meta
