/*
 * Uses a static reference to decide in Awake which copy stays.
 */
#include "foundation/session/MainHandler.h"

#include "platform/data/TypeRegistry.h"
#include "platform/scene/Engine.h"

namespace foundation {

platform::Ref<MainHandler> MainHandler::_instance;

void MainHandler::Awake() {
  if (_instance) {
    platform::Engine::Current().Destroy(gameObject());
    // Leaving here keeps the copy being destroyed from taking over the reference.
    return;
  }
  _instance = platform::Ref<MainHandler>(this);
  platform::Engine::Current().DontDestroyOnLoad(gameObject());
}

}  // namespace foundation
