/*
 * Builds small loot scenes for tests, one call per item or storage. A helper creates a game object
 * in the fixture's engine, adds the component, fills in the data the test depends on and returns a
 * raw pointer to that component.
 */
#pragma once
#include <string>
#include <vector>

#include "loot/FloatValueStorage.h"
#include "loot/Loot.h"
#include "loot/LootStorage.h"
#include "platform/scene/Engine.h"
#include "support/SceneFixture.h"

namespace loot_test {

// A scene test with helpers to make bare items and storages and to keep a journal of events.
class LootTest : public testing_support::SceneTest {
 protected:
  loot::Loot* MakeLoot(const std::string& name, const std::string& id = "") {
    // With no id given, the name serves as both: MakeLoot("Box") has the id "Box" as well.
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
  loot::FloatValueStorage* MakeFloatStorage(float initial, float min, float max) {
    auto* s = engine().CreateGameObject("Value")->AddComponent<loot::FloatValueStorage>();
    loot::FloatStorageParameters p;
    p._initialValue = initial;
    p._minValue = min;
    p._maxValue = max;
    s->Init(p);
    return s;
  }
  // An empty reference becomes "null", so a list with dead entries can still be compared as text.
  static std::string NameOf(const platform::Ref<loot::Loot>& loot) { return loot ? loot->gameObject()->name : "null"; }

  std::vector<std::string> journal;
};

}  // namespace loot_test
