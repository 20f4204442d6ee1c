/*
 * Runs one scene load as a small state machine: Read() checks the file and makes a staging scene,
 * BuildSome() adds roots until the list ends and then resolves references, and Activate() hands
 * the scene to the engine. Step() does one stage or batch per call, while RunToCompletion() does
 * them in a row. The scene stays owned here until activation, so a failed load leaves the active
 * one in place.
 */
#include "platform/scene/SceneLoading.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/data/Json.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace platform {
namespace {
// Counts roots, not objects: a root with a deep tree is built whole in one step.
constexpr std::size_t kRootsPerFrame = 8;
}

SceneLoading::SceneLoading(std::string name, std::shared_ptr<AsyncOperation> op)
    : _name(std::move(name)), _op(std::move(op)) {
  _file = Resources::FileOf("Scenes/" + _name).string();
}

// A failed load also counts as done, so callers tell it from success by the error text.
void SceneLoading::Fail(std::string error) {
  Application::Fail(error);
  _op->_error = std::move(error);
  _op->_done = true;
}

SceneLoading::~SceneLoading() = default;

bool SceneLoading::Read() {
  std::string error;
  std::optional<Json> read = Resources::ReadJson("Scenes/" + _name, &error);
  _json = read ? std::make_unique<Json>(std::move(*read)) : nullptr;
  if (!_json) {
    Fail(error.empty() ? _file + ": scene \"" + _name + "\" does not exist" : error);
    return false;
  }
  if (!_json->is_object() || !_json->contains("objects") || !(*_json)["objects"].is_array()) {
    Fail(_file + ": a scene file needs an \"objects\" list");
    return false;
  }
  for (auto it = _json->begin(); it != _json->end(); ++it) {
    if (it.key() != "objects" && it.key() != "name") {
      Fail(_file + ": unknown scene key '" + it.key() + "'");
      return false;
    }
  }
  // The name comes from the load request; a "name" key in the file is accepted but not used.
  _scene = std::make_unique<Scene>(_name);
  _scene->SetStaging(true);
  _builder = std::make_unique<SceneBuilder>(Engine::Current(), _file);
  return true;
}

bool SceneLoading::BuildSome(Engine& engine, std::size_t count) {
  const Json& objects = (*_json)["objects"];
  try {
    for (std::size_t n = 0; n < count && _next < objects.size(); ++n, ++_next)
      _builder->Build(objects[_next], nullptr, _scene.get(), false);
    if (_next >= objects.size()) {
      Scene* scene = _scene.get();
      _builder->Finish([scene](std::string_view path) { return scene->Find(path); });
      _built = true;
    }
    return true;
  } catch (const LoadError& e) {
    // The list is copied so that discarding a root cannot disturb the loop.
    for (GameObject* root : std::vector<GameObject*>(_scene->roots())) engine.DiscardTree(root);
    Fail(e.what());
    return false;
  }
}

void SceneLoading::Activate(Engine& engine) {
  engine.ActivateScene(std::move(_scene));
  _op->_progress = 1.f;
  _op->_done = true;
}

bool SceneLoading::RunToCompletion(Engine& engine) {
  if (!Read()) return false;
  if (!BuildSome(engine, static_cast<std::size_t>(-1))) return false;
  Activate(engine);
  return true;
}

bool SceneLoading::Step(Engine& engine) {
  if (_op->_done) return true;
  if (!_json) {
    if (!Read()) return true;
    _op->_progress = 0.1f;
    return false;
  }
  if (!_built) {
    if (!BuildSome(engine, kRootsPerFrame)) return true;
    const std::size_t total = (*_json)["objects"].size();
    const float built = total == 0 ? 1.f : static_cast<float>(_next) / static_cast<float>(total);
    // With 20 roots the three batches reach 8, 16 and 20, giving 0.42, 0.74 and 0.9; the last
    // tenth waits for activation.
    _op->_progress = std::min(0.9f, 0.1f + 0.8f * built);
    return false;
  }
  _op->_progress = 0.9f;
  if (!_op->allowSceneActivation) return false;
  Activate(engine);
  return true;
}

}  // namespace platform
