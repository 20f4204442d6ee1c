/*
 * Spawns one object from the level data's prefab and keeps a reference to it, so that clean-up
 * destroys exactly that object.
 */
#include "foundation/levels/SimpleLevelGenerator.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace foundation {

void SimpleLevelGenerator::OnGenerated(PrefabLevelData* dataBase) {
  _level = platform::Ref<platform::GameObject>(SpawnLevelPrefab(dataBase->Prefab));
}

void SimpleLevelGenerator::OnCleanUp() {
  if (platform::GameObject* go = _level.Get()) platform::Engine::Current().Destroy(go);
  _level.Reset();
}

}  // namespace foundation
