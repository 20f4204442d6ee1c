#pragma once
#include "foundation/levels/LevelGenerator.h"

namespace foundation {

// Builds a level as one copy of its template, destroyed again when the level is cleaned up.
class SimpleLevelGenerator : public LevelGenerator<PrefabLevelData> {
  PT_REFLECT(foundation, SimpleLevelGenerator)

 public:
  platform::GameObject* level() const { return _level.Get(); }

 protected:
  void OnGenerated(PrefabLevelData* dataBase) override;
  void OnCleanUp() override;

 private:
  platform::Ref<platform::GameObject> _level;
};

}  // namespace foundation
