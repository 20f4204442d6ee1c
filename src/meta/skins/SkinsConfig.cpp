/*
 * Maps between skins, their index in _skinsInGame and the visual each variant is made for. Single
 * lookups throw when nothing fits, while the list queries leave the set out. Overloads without a
 * visual use the one selected in VisualManager.
 */
#include "meta/skins/SkinsConfig.h"

#include <stdexcept>
#include <string>

#include "meta/skins/VisualManager.h"
#include "platform/data/TypeRegistry.h"

namespace meta {

// Any variant of a set gives that set's index, and the first set containing the skin wins. A null
// skin matches nothing, not even an unset pair, and throws.
int SkinsConfig::GetSkinIndex(const SkinData* skin) const {
  for (std::size_t i = 0; i < _skinsInGame.size(); ++i)
    for (const SkinDataByVisual& pair : _skinsInGame[i].SkinVariantsByVisual)
      if (skin && pair.Skin.get() == skin) return static_cast<int>(i);
  throw std::invalid_argument("Skin not found: " + (skin ? skin->name : std::string("null")));
}

SkinData* SkinsConfig::GetSkin(int index, const VisualData* variant) const {
  if (index < 0 || index >= SkinsCount())
    throw std::out_of_range("Skin index " + std::to_string(index) + " is outside the " + std::to_string(SkinsCount()) +
                            " skins of SkinsConfig._skinsInGame");
  for (const SkinDataByVisual& pair : _skinsInGame[static_cast<std::size_t>(index)].SkinVariantsByVisual)
    if (pair.Visual.get() == variant) return pair.Skin.get();
  throw std::invalid_argument("Visual not found: " + (variant ? variant->name : std::string("null")));
}

SkinData* SkinsConfig::GetSkin(int index) const { return GetSkin(index, VisualManager::SelectedVisual()); }

// Positions here need not equal skin indexes: if the second of 3 sets lacks the visual, entry 1 is
// the skin of index 2.
std::vector<SkinData*> SkinsConfig::GetAllSkins(const VisualData* variant) const {
  std::vector<SkinData*> skins;
  for (const SkinInfo& info : _skinsInGame)
    for (const SkinDataByVisual& pair : info.SkinVariantsByVisual)
      if (pair.Visual.get() == variant) {
        skins.push_back(pair.Skin.get());
        // Takes at most one skin from each set, the same first match GetSkin returns.
        break;
      }
  return skins;
}

std::vector<SkinData*> SkinsConfig::GetAllSkins() const { return GetAllSkins(VisualManager::SelectedVisual()); }

void SkinsConfig::Fields(platform::FieldVisitor& v) {
  v.Field("UnlockFromStartIndex", UnlockFromStartIndex);
  v.Field("UnlockSkinForCompleteLevelPercent", UnlockSkinForCompleteLevelPercent);
  v.Field("_skinsInGame", _skinsInGame);
}

}  // namespace meta
