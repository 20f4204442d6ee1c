#pragma once
#include <string>
#include <vector>

#include "loot/Loot.h"
#include "loot/LootStorage.h"
#include "platform/scene/Engine.h"
#include "support/SceneFixture.h"

namespace loot_test {

// A scene test with helpers to make bare items and storages and to keep a journal of events.
class LootTest : public testing_support::SceneTest {
 protected:
  loot::Loot* MakeLoot(const std::string& name, const std::string& id = "") {
    platform::GameObject* go = engine().CreateGameObject(name);
    auto* loot = go->AddComponent<loot::Loot>();
    loot->Model.Id = id.empty() ? name : id;
    return loot;
  }
  loot::LootStorage* MakeStorage(int capacity) {
    auto* storage = engine().CreateGameObject("Storage")->AddComponent<loot::LootStorage>();
    storage->Init(loot::CollectionStorageParameters{capacity});
    return storage;
  }
  static std::string NameOf(const platform::Ref<loot::Loot>& loot) { return loot ? loot->gameObject()->name : "null"; }

  std::vector<std::string> journal;
};

}  // namespace loot_test
