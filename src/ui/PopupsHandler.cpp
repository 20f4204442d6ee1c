#include "ui/PopupsHandler.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace ui {

Popup* PopupsHandler::FindTemplate(const PopupsConfig* config, std::string_view name) {
  if (!config) return nullptr;
  for (platform::GameObject* t : config->Templates()) {
    if (t->name != name) continue;
    return t->GetComponent<Popup>();
  }
  return nullptr;
}

BaseScreen* PopupsHandler::GetScreen() { return platform::Engine::Current().FindObjectOfType<BaseScreen>(); }

BaseScreen* PopupsHandler::ScreenOrWarn(std::string_view popupName) {
  BaseScreen* screen = GetScreen();
  if (!screen) platform::Log::Warning("No screen to open popup " + std::string(popupName));
  return screen;
}

}  // namespace ui
