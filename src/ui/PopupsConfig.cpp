/*
 * Turns the configured paths into loaded templates, asking Resources for each in turn, so the
 * result can be shorter than the list.
 */
#include "ui/PopupsConfig.h"

#include "platform/data/Resources.h"
#include "platform/data/TypeRegistry.h"
#include "platform/scene/GameObject.h"

namespace ui {

std::vector<platform::GameObject*> PopupsConfig::Templates() const {
  std::vector<platform::GameObject*> out;
  out.reserve(popups.size());
  for (const std::string& path : popups)
    if (platform::GameObject* t = platform::Resources::LoadTemplate(path)) out.push_back(t);
  return out;
}

}  // namespace ui
