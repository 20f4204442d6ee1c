#pragma once
#include <string>
#include <string_view>

#include "platform/data/Json.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneBuilder.h"
#include "support/SceneFixture.h"

namespace views_test {

// A fresh engine with a fixed seed, and objects built from inline scene data so every view is
// made by its registered name with its data field names.
class ViewsTest : public testing_support::SceneTest {
 protected:
  ViewsTest() { platform::Random::InitState(11); }

  // Builds one root object tree from JSON in the active scene and wakes it.
  platform::GameObject* Build(std::string_view json) {
    platform::SceneBuilder builder(engine(), "views.json");
    platform::GameObject* root = builder.Build(platform::Json::parse(json), nullptr, engine().activeScene(), false);
    builder.Finish([&](std::string_view path) { return engine().Find(path); });
    engine().WakeTree(root);
    return root;
  }

  template <class T>
  T* Get(std::string_view path) {
    platform::GameObject* go = engine().Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<T>() : nullptr;
  }
};

}  // namespace views_test
