#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/data/JsonFwd.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneManager.h"

namespace platform {

class Engine;
class Scene;

// One scene load in progress: reads the file, builds the roots a few per frame into a staging
// scene, resolves references, then (once allowed) replaces the active scene.
class SceneLoading {
 public:
  SceneLoading(std::string name, std::shared_ptr<AsyncOperation> op);
  ~SceneLoading();
  // Builds everything at once. False (and logged) on a missing or broken file.
  bool RunToCompletion(Engine& engine);
  // One step per frame; true when the load has finished (done or failed).
  bool Step(Engine& engine);
  const std::shared_ptr<AsyncOperation>& operation() const { return _op; }

 private:
  bool Read();
  bool BuildSome(Engine& engine, std::size_t count);
  void Fail(std::string error);
  void Activate(Engine& engine);

  std::string _name;
  std::string _file;
  std::shared_ptr<AsyncOperation> _op;
  std::unique_ptr<Json> _json;
  std::unique_ptr<Scene> _scene;
  std::unique_ptr<SceneBuilder> _builder;
  std::size_t _next = 0;
  bool _built = false;
};

}  // namespace platform
