#pragma once
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "platform/data/AssetRef.h"
#include "platform/scene/Object.h"

namespace foundation {

// One visual variant (theme) of the scene; an asset without fields, known by identity
// (content/Assets/Visuals/<Name>.json).
class VisualData : public platform::Object {
  PT_REFLECT(foundation, VisualData)
};

// The visual variants of the game in order, and the one selected before the player chooses
// (content/Configs/VisualConfig.json).
class VisualConfig : public ObjectConfig {
  PT_REFLECT(foundation, VisualConfig)

 public:
  std::vector<platform::AssetRef<VisualData>> _allVisualVatiantsInGame;
  platform::AssetRef<VisualData> _selectedFromStart;

  int VariantCount() const { return static_cast<int>(_allVisualVatiantsInGame.size()); }
  // The variant's place in the list, or -1.
  int IndexOf(const VisualData* visual) const {
    for (std::size_t i = 0; i < _allVisualVatiantsInGame.size(); ++i)
      if (visual && _allVisualVatiantsInGame[i].get() == visual) return static_cast<int>(i);
    return -1;
  }

  void Fields(platform::FieldVisitor& v) override {
    v.Field("_allVisualVatiantsInGame", _allVisualVatiantsInGame);
    v.Field("_selectedFromStart", _selectedFromStart);
  }
};

}  // namespace foundation
