#pragma once
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "meta/skins/SkinData.h"
#include "meta/skins/VisualData.h"
#include "platform/data/AssetRef.h"

namespace meta {

struct SkinDataByVisual {
  platform::AssetRef<VisualData> Visual;
  platform::AssetRef<SkinData> Skin;

  void Fields(platform::FieldVisitor& v) {
    v.Field("Visual", Visual);
    v.Field("Skin", Skin);
  }
};

// One skin of the game, in one version per visual variant.
struct SkinInfo {
  std::vector<SkinDataByVisual> SkinVariantsByVisual;

  void Fields(platform::FieldVisitor& v) { v.Field("SkinVariantsByVisual", SkinVariantsByVisual); }
};

// The skins of the game (content/Configs/SkinsConfig.json). A skin's index is its place in the list.
class SkinsConfig : public foundation::ObjectConfig {
  PT_REFLECT(meta, SkinsConfig)

 public:
  int UnlockFromStartIndex = 0;
  // Progress towards the next skin that one completed level adds.
  float UnlockSkinForCompleteLevelPercent = 0.f;

  int SkinsCount() const { return static_cast<int>(_skinsInGame.size()); }
  // The index of the first skin that has `skin` among its versions. Throws std::invalid_argument
  // "Skin not found: <name>" when no skin has it.
  int GetSkinIndex(const SkinData* skin) const;
  // The version of skin `index` for `variant`. Throws std::out_of_range for an index outside the
  // skins and std::invalid_argument "Visual not found: <name>" when the skin has no such version.
  SkinData* GetSkin(int index, const VisualData* variant) const;
  // The same for the selected variant.
  SkinData* GetSkin(int index) const;
  // Every skin's version for `variant`, in order; skins without one are left out.
  std::vector<SkinData*> GetAllSkins(const VisualData* variant) const;
  std::vector<SkinData*> GetAllSkins() const;

  std::vector<SkinInfo>& skinsInGame() { return _skinsInGame; }
  void Fields(platform::FieldVisitor& v) override;

 private:
  std::vector<SkinInfo> _skinsInGame;
};

}  // namespace meta
