#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneBuilder.h"
#include "support/SceneFixture.h"

namespace spawning_test {

// A fresh engine with a fixed seed; scenes are built from inline data so every spawning piece is
// made by its registered name with its data field names.
class SpawnTest : public testing_support::SceneTest {
 protected:
  SpawnTest() { platform::Random::InitState(7); }

  // Builds root object trees (a JSON list of objects) in the active scene and wakes them.
  void Build(std::string_view json) {
    platform::Json list = platform::Json::parse(json);
    platform::SceneBuilder builder(engine(), "spawning.json");
    std::vector<platform::GameObject*> roots;
    for (const auto& d : list) roots.push_back(builder.Build(d, nullptr, engine().activeScene(), false));
    builder.Finish([&](std::string_view path) { return engine().Find(path); });
    for (platform::GameObject* root : roots) engine().WakeTree(root);
  }

  template <class T>
  T* Get(std::string_view path) {
    platform::GameObject* go = engine().Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<T>() : nullptr;
  }
  platform::Transform* At(std::string_view path) {
    platform::GameObject* go = engine().Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->transform() : nullptr;
  }
  int ChildCount(std::string_view path) {
    platform::Transform* t = At(path);
    return t ? t->childCount() : -1;
  }
};

}  // namespace spawning_test
