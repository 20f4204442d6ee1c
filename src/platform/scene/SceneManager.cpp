/*
 * Queues scene loads with the current engine and reports their outcome, at once or through a
 * shared AsyncOperation.
 */
#include "platform/scene/SceneManager.h"

#include <filesystem>

#include "platform/app/Application.h"
#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoading.h"

namespace platform {

bool SceneManager::LoadScene(std::string_view name) {
  const auto file = Resources::FileOf("Scenes/" + std::string(name));
  // Checked here so that a missing file gives false even during a frame, when the load itself has
  // yet to run.
  if (!std::filesystem::exists(file)) {
    Application::Fail(file.string() + ": scene \"" + std::string(name) + "\" does not exist");
    return false;
  }
  auto op = std::make_shared<AsyncOperation>();
  Engine& engine = Engine::Current();
  const bool now = !engine.inFrame();
  engine.QueueSceneLoad(std::make_unique<SceneLoading>(std::string(name), op), false);
  // During a frame, true means just that the load is queued; a broken file shows up later.
  return !now || op->error().empty();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  Engine::Current().QueueSceneLoad(std::make_unique<SceneLoading>(std::string(name), op), true);
  return op;
}

std::string SceneManager::ActiveSceneName() { return Engine::Current().activeScene()->name(); }

}  // namespace platform
