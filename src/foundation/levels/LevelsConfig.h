#pragma once
#include <vector>

#include "foundation/config/ObjectConfig.h"
#include "foundation/levels/LevelDataBase.h"
#include "platform/data/AssetRef.h"
#include "platform/data/FieldCodecs.h"

namespace foundation {

// The levels of the game: the tutorial levels are played once in order, then the main levels
// in order, over and over.
class LevelsConfig : public ObjectConfig {
  PT_REFLECT(foundation, LevelsConfig)

 public:
  std::vector<platform::AssetRef<LevelDataBase>> Tutorial;
  std::vector<platform::AssetRef<LevelDataBase>> Main;

  // Throws std::runtime_error when the main list is empty or an entry has no level data.
  void Validate() const;
  // The data of level number `index`: Tutorial[index] below the tutorial's length, else the
  // main list repeated. Throws std::out_of_range for a negative index.
  LevelDataBase* LevelFor(int index) const;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("Tutorial", Tutorial);
    v.Field("Main", Main);
  }
};

}  // namespace foundation
