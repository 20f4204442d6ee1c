/*
 * Finds a popup template by name through the config's paths and finds the screen to open it on,
 * logging a warning when there is none.
 */
#include "ui/PopupsHandler.h"

#include "platform/data/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace ui {

Popup* PopupsHandler::FindTemplate(const PopupsConfig* config, std::string_view name) {
  if (!config) return nullptr;
  // Through the paths, so opening a popup builds no list.
  for (const std::string& path : config->popups) {
    platform::GameObject* t = platform::Resources::LoadTemplate(path);
    // The first name match decides: if that template has no Popup component the result is null,
    // and later entries are not tried.
    if (t && t->name == name) return t->GetComponent<Popup>();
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
