#pragma once
#include <string>
#include <vector>

#include "foundation/levels/ILevelExtensionData.h"
#include "platform/data/FieldCodecs.h"
#include "platform/data/Poly.h"
#include "platform/scene/Object.h"

namespace foundation {

// The data of one level: a named asset (content/Assets/Levels/<Name>.json) that the levels
// configuration lists by path. Concrete kinds say how the level is built; every kind carries
// extension data applied with it.
class LevelDataBase : public platform::Object {
  PT_REFLECT(foundation, LevelDataBase)

 public:
  struct AdditionData {
    platform::Poly<ILevelExtensionData> ExtensionData;
    void Fields(platform::FieldVisitor& v) { v.Field("ExtensionData", ExtensionData); }
  };

  std::vector<AdditionData> AdditionsData;

  void Fields(platform::FieldVisitor& v) override { v.Field("AdditionsData", AdditionsData); }
};

// A level built as one copy of an object template ("Templates/Levels/Level1").
class PrefabLevelData : public LevelDataBase {
  PT_REFLECT(foundation, PrefabLevelData)

 public:
  std::string Prefab;

  void Fields(platform::FieldVisitor& v) override {
    v.Field("Prefab", Prefab);
    LevelDataBase::Fields(v);
  }
};

}  // namespace foundation
